#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and builds.
# Usage: tools/setup.sh [build-dir] [cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
[ $# -gt 0 ] && shift

packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libplist-dev libncurses-dev libpng-dev
          libxcb1-dev libxcb-xtest0-dev libxcb-icccm4-dev libxcb-keysyms1-dev x11proto-dev
          libcairo2-dev libpango1.0-dev fonts-dejavu-core xvfb xdotool x11-utils
          x11-apps strace)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    echo "setup: installing ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
fi

cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
# Progress lines are dropped; warnings and errors stay.
status=0
cmake --build "$build" -- -j"$(nproc)" >"$build/build.log" 2>&1 || status=$?
grep -v '^\[[0-9]*/[0-9]*\]' "$build/build.log" || true
exit $status
