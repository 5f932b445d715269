#!/bin/bash
# Sets up, builds and runs every test: once in an ordinary build, once under AddressSanitizer and
# UndefinedBehaviourSanitizer. Everything is installed and built before the first test starts.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/lib/setup.sh" tests

export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

configs=(RelWithDebInfo:build Asan:build-asan)
for config in "${configs[@]}"; do
    echo "== Building the ${config%%:*} build in $root/${config#*:}"
    "$root/tools/build.sh" "$root/${config#*:}" "${config%%:*}"
done
echo "== Building the Windows program and the fuzzers"
"$root/tools/build-win32.sh"
"$root/fuzz/run.sh" --build-dir "$root/build/fuzz" --build-only

status=0
for config in "${configs[@]}"; do
    echo "== Testing the ${config%%:*} build"
    ctest --test-dir "$root/${config#*:}" --output-on-failure -j2 || status=1
done
exit $status
