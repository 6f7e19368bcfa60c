#!/usr/bin/env bash
# Makes the README's pictures: the application's window on each of its three panels, under an
# X server of its own (Xvfb) against the simulated driver, as docs/panel-*.png. Every value
# that the driver would change over time is fixed, so the same tree gives the same pictures.
# Usage: tools/screenshots.sh [output-folder]   (default: docs/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
out=${1:-$root/docs}
mkdir -p "$out"

# What tools/run-app.sh runs, built here so that its own build has nothing left to do.
bash "$root/tools/setup.sh" "$build" --target kolvex-windowshot --target KolvexModemUTL \
    --target kolvex_resource_file --target kolvex-modemsim

work=$(mktemp -d "${TMPDIR:-/tmp}/kolvex-screenshots-XXXXXX")
xvfb_pid=""
app_pid=""
finish() {
    if [ -n "$app_pid" ]; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT

# Xvfb picks a free display and writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "screenshots: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# The application with default display choices, in a window, against the simulated driver
# with a good link. The byte totals stand still, so the data rates show 0.
fixed=(signalStrength=68 linkSpeedUp=528 linkSpeedDown=2384 frameOkCount=162408
       frameTotalCount=162800 byteCountUp=18350080 byteCountDown=122683392)
driver_options=()
for value in "${fixed[@]}"; do driver_options+=(--set "$value"); done
export KOLVEX_PREFERENCES_ROOT=$work/preferences
KOLVEX_SCREEN=x11 bash "$root/tools/run-app.sh" "${driver_options[@]}" >"$work/app.log" 2>&1 &
app_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --class kolvex | head -n1)
xdotool windowfocus --sync "$window"
sleep 2 # a poll or two, so the panels show the driver's values

# The selector has the keyboard focus: the right arrow goes to the next panel.
for panel in link-info setup about; do
    [ "$panel" = link-info ] || { xdotool key Right; sleep 1; }
    "$build/tools/windowshot/kolvex-windowshot" "$window" "$out/panel-$panel.png"
    echo "screenshots: $out/panel-$panel.png"
done
xdotool key ctrl+q
wait "$app_pid" || true
app_pid=""
