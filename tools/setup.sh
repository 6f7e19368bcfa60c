#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and builds,
# showing the build's progress; the build's whole output is kept in <build-dir>/build.log.
# Usage: tools/setup.sh [build-dir] [--target NAME]... [cmake options...]
#   build-dir       default: build/ in the source tree
#   --target NAME   build only NAME (and what it needs); repeatable. Default: everything
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
if [ $# -gt 0 ] && [[ $1 != -* ]]; then
    build=$1
    shift
fi
targets=()
cmake_options=()
while [ $# -gt 0 ]; do
    case $1 in
    --target)
        [ $# -gt 1 ] || { echo "setup: --target needs a name" >&2; exit 2; }
        targets+=("$2")
        shift 2
        ;;
    *)
        cmake_options+=("$1")
        shift
        ;;
    esac
done

packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libplist-dev libncurses-dev libpng-dev
          libxcb1-dev libxcb-xtest0-dev libxcb-icccm4-dev libxcb-keysyms1-dev libxcb-xrm-dev
          libxcb-shm0-dev
          x11proto-dev libcairo2-dev libpango1.0-dev fonts-dejavu-core xvfb xdotool x11-utils
          x11-apps strace)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "setup: install these packages as root: ${missing[*]}" >&2
            exit 2
        fi
        sudo=sudo
    fi
    echo "setup: installing ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
fi

cmake -S "$root" -B "$build" -G Ninja ${cmake_options[@]+"${cmake_options[@]}"} >/dev/null

# Ninja's "[done/total]" lines as one line that updates itself on a terminal, otherwise a line
# at each quarter.
progress() {
    local built total quarter=0 line
    while IFS= read -r line; do
        [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]] || continue
        built=${BASH_REMATCH[1]}
        total=${BASH_REMATCH[2]}
        if [ -t 1 ]; then
            printf '\rsetup: built %d/%d' "$built" "$total"
        elif [ $((built * 4 / total)) -gt $quarter ]; then
            quarter=$((built * 4 / total))
            printf 'setup: built %d/%d\n' "$built" "$total"
        fi
    done
    if [ -t 1 ] && [ -n "${total:-}" ]; then printf '\n'; fi
}

build_options=()
[ ${#targets[@]} -eq 0 ] || build_options=(--target "${targets[@]}")
echo "setup: building ${targets[*]:-everything} in $build (log: $build/build.log)"
status=0
cmake --build "$build" ${build_options[@]+"${build_options[@]}"} -- -j"$(nproc)" 2>&1 |
    tee "$build/build.log" | progress || status=$?
# Then the warnings and errors, without the progress lines.
grep -v '^\[[0-9]*/[0-9]*\]' "$build/build.log" | grep -v '^ninja: no work to do' || true
[ $status -eq 0 ] || echo "setup: the build failed (log: $build/build.log)" >&2
exit $status
