#!/usr/bin/env bash
# Runs the suite runner of tools/test.sh on a small CTest project of its own (passing tests
# with long names, and one that fails with output) and checks what it prints and returns.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/test.sh"

cat >"$work/CMakeLists.txt" <<'FIXTURE'
cmake_minimum_required(VERSION 3.16)
project(fixture NONE)
enable_testing()
foreach(i RANGE 1 40)
  add_test(NAME Rows/PassingTest.WithTheLongNameOfAParameterisedCase/Row${i} COMMAND true)
endforeach()
if(WITH_FAILURE)
  add_test(NAME FailingTest.SaysWhy COMMAND sh -c "echo 'expected 1, got 2'; echo 'at line 7'; exit 1")
endif()
FIXTURE

failed=0
expect() {
    if ! eval "$2"; then
        echo "FAILED: $1"
        failed=1
    fi
}

for failure in ON OFF; do
    build=$work/build-$failure
    cmake -S "$work" -B "$build" -DWITH_FAILURE=$failure >/dev/null
    status=0
    out=$(run_suite "$build" 2>&1) || status=$?
    echo "--- with a failing test $failure:"
    echo "$out"
    expect "passing tests are not named" '! grep -q PassingTest <<<"$out"'
    expect "no dots pad the names" '! grep -q "\.\.\.\." <<<"$out"'
    expect "the full log holds every test" '[ "$(grep -c "PassingTest.*Passed" "$build/test.log")" = 40 ]'
    expect "the output names the full log" 'grep -qx "full log: $build/test.log" <<<"$out"'
    if [ $failure = ON ]; then
        expect "a failure fails the run" '[ $status -ne 0 ]'
        expect "the failure is shown with its output" \
            'grep -A2 "FailingTest.SaysWhy \*\*\*Failed" <<<"$out" | grep -q "at line 7"'
        expect "ctest's closing line stays" \
            'grep -Eqx "[0-9]+% tests passed, 1 tests failed out of 41" <<<"$out"'
    else
        expect "a clean run passes" '[ $status -eq 0 ]'
        expect "ctest's closing line stays" \
            'grep -qx "100% tests passed, 0 tests failed out of 40" <<<"$out"'
    fi
done
exit $failed
