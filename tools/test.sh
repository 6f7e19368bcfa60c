#!/usr/bin/env bash
# Builds everything and runs every test, printing a short progress, each failure in full with
# its output, and ctest's summary; the whole ctest output is kept in <build>/test.log. Under CI
# (CI=true) warnings are errors, the benchmarks run and print their figures, and the suite runs
# again under the sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ci=${CI:-false}
werror=OFF
[ "$ci" = true ] && werror=ON

# Counts the finished tests in ctest's output: one line that updates itself on a terminal,
# otherwise a line at each quarter.
progress() {
    local name=$1 done=0 failed=0 total=0 quarter=0 line
    while IFS= read -r line; do
        [[ $line =~ ^\ *([0-9]+)/([0-9]+)\ Test\ +# ]] || continue
        done=${BASH_REMATCH[1]}
        total=${BASH_REMATCH[2]}
        [[ $line == *'***'* ]] && failed=$((failed + 1))
        if [ -t 1 ]; then
            printf '\r%s: %d/%d tests, %d failed' "$name" "$done" "$total" "$failed"
        elif [ $((done * 4 / total)) -gt $quarter ]; then
            quarter=$((done * 4 / total))
            printf '%s: %d/%d tests, %d failed\n' "$name" "$done" "$total" "$failed"
        fi
    done
    if [ -t 1 ] && [ "$total" -gt 0 ]; then printf '\n'; fi
}

# The result line of each failed test with the output that ctest printed after it, then the
# summary from ctest's closing line on; the dots that pad test names and runs of blank lines
# are dropped.
report() {
    awk '
        function gap() { if (!blank) print ""; blank = 1 }
        /^ *[0-9]+\/[0-9]+ Test +#/ {
            failure = index($0, "***") > 0
            if (failure) { gap(); gsub(/ \.\.\.+/, " "); print; blank = 0 }
            next
        }
        /^ +Start +[0-9]+: / { failure = 0 }
        /^[0-9]+% tests passed/ { failure = 0; summary = 1; gap() }
        !(failure || summary) { next }
        /^$/ { gap(); next }
        { blank = 0; print }
    ' "$1"
}

# Runs the suite of one build folder (no benchmarks); fails when a test fails.
run_suite() {
    local build=$1 log=$1/test.log status=0
    ctest --test-dir "$build" --output-on-failure -j"$(nproc)" -LE bench 2>&1 |
        tee "$log" | progress "$(basename "$build")" || status=$?
    # Without ctest's closing line ctest itself failed: its whole output tells why.
    if grep -q '% tests passed' "$log"; then report "$log"; else cat "$log"; fi
    echo "full log: $log"
    return $status
}

# Sourced (by its test), the script only defines the functions above.
[ "${BASH_SOURCE[0]}" = "$0" ] || return 0

bash "$root/tools/setup.sh" "$root/build" -DKOLVEX_WERROR=$werror
run_suite "$root/build"

if [ "$ci" = true ] || [ "${KOLVEX_FULL:-0}" = 1 ]; then
    # Benchmarks print their figures; only a benchmark that crashes fails the run.
    echo "benchmarks:"
    ctest --test-dir "$root/build" -L bench -V >"$root/build/bench.log" 2>&1 || bench_failed=1
    sed -n '/^[0-9]*: \(Test command\|Working Directory\|Test timeout\)/d; s/^[0-9]*: /  /p' \
        "$root/build/bench.log"
    [ -z "${bench_failed:-}" ] || { echo "a benchmark failed (log: $root/build/bench.log)"; exit 1; }
    bash "$root/tools/setup.sh" "$root/build-sanitize" -DKOLVEX_WERROR=ON -DKOLVEX_SANITIZE=ON \
        -DCMAKE_BUILD_TYPE=Debug
    run_suite "$root/build-sanitize"
fi
