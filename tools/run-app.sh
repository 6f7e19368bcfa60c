#!/usr/bin/env bash
# Builds the application, its resource file and the simulated modem driver (nothing else),
# starts the driver in the background on a registry folder of its own, and runs the status
# window application: in a window when $DISPLAY opens, else in this terminal (KOLVEX_SCREEN=x11
# or terminal chooses). The driver stops when the application exits.
# Usage: tools/run-app.sh [--no-driver] [driver options...]
#   --no-driver       start no driver: the application looks in the usual registry folder
#   driver options    passed to kolvex-modemsim (see its --help), e.g. --set signalStrength=80
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build

with_driver=true
driver_options=()
for option in "$@"; do
    case $option in
    --no-driver) with_driver=false ;;
    -h | --help)
        sed -n '2,9s/^# \{0,1\}//p' "$0"
        exit 0
        ;;
    *) driver_options+=("$option") ;;
    esac
done
if [ "$with_driver" = false ] && [ ${#driver_options[@]} -gt 0 ]; then
    echo "run-app: driver options given with --no-driver: ${driver_options[*]}" >&2
    exit 2
fi

echo "run-app: building the application, its resources and the simulated driver"
bash "$root/tools/setup.sh" "$build" --target KolvexModemUTL --target kolvex_resource_file \
    --target kolvex-modemsim

driver_pid=""
registry=""
stop_driver() {
    if [ -n "$driver_pid" ]; then
        kill "$driver_pid" 2>/dev/null || true
        wait "$driver_pid" 2>/dev/null || true
    fi
    if [ -n "$registry" ]; then rm -rf "$registry"; fi
}
trap stop_driver EXIT

if [ "$with_driver" = true ]; then
    echo "run-app: starting the simulated driver"
    registry=$(mktemp -d "${TMPDIR:-/tmp}/kolvex-ioregistry-XXXXXX")
    export KOLVEX_IOREGISTRY=$registry
    "$build/tools/modemsim/kolvex-modemsim" ${driver_options[@]+"${driver_options[@]}"} &
    driver_pid=$!
    # The application's first poll comes at once: wait until the driver has published.
    for _ in $(seq 50); do
        [ -n "$(find "$registry" -type s ! -name '.*' 2>/dev/null)" ] && break
        if ! kill -0 "$driver_pid" 2>/dev/null; then
            driver_pid=""
            echo "run-app: the simulated driver did not start" >&2
            exit 1
        fi
        sleep 0.1
    done
    [ -n "$(find "$registry" -type s ! -name '.*' 2>/dev/null)" ] ||
        echo "run-app: the simulated driver has not published yet; the window may show no modem at first" >&2
fi

echo "run-app: starting the application (Quit or Ctrl-C ends it)"
status=0
"$build/app/Kolvex_Modem UTL" || status=$?
exit $status
