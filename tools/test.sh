#!/usr/bin/env bash
# Builds everything and runs every test. Under CI (CI=true) warnings are errors, the
# benchmarks run and print their figures, and the suite runs again under the sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ci=${CI:-false}
werror=OFF
[ "$ci" = true ] && werror=ON

bash "$root/tools/setup.sh" "$root/build" -DKOLVEX_WERROR=$werror
ctest --test-dir "$root/build" --output-on-failure -j"$(nproc)" -LE bench

if [ "$ci" = true ] || [ "${KOLVEX_FULL:-0}" = 1 ]; then
    # Benchmarks print their figures; only a benchmark that crashes fails the run.
    ctest --test-dir "$root/build" -L bench -V >"$root/build/bench.log" 2>&1 || bench_failed=1
    sed -n 's/^[0-9]*: //p' "$root/build/bench.log"
    [ -z "${bench_failed:-}" ] || { echo "a benchmark failed"; exit 1; }
    bash "$root/tools/setup.sh" "$root/build-sanitize" -DKOLVEX_WERROR=ON -DKOLVEX_SANITIZE=ON \
        -DCMAKE_BUILD_TYPE=Debug
    ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$(nproc)" -LE bench
fi
