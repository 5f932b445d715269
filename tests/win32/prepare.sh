#!/bin/bash
# Copies quorvane.exe and the test programs, which the test command has built (tools/build-win32.sh), and
# makes a fresh Wine prefix for this test run in WORK_DIR/prefix, as tools/run-win32.sh makes its own.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=${1:?usage: prepare.sh WORK_DIR}

mkdir -p "$dir"
for exe in quorvane.exe quorvane_win32_tests.exe quorvane_fatal_start.exe; do
    cp "$root/build-win32/$exe" "$dir/" || { echo "no $exe: tools/build-win32.sh has not built it" >&2; exit 1; }
done

. "$root/tools/lib/wine-prefix.sh"
wine_use_prefix "$dir/prefix"
wine_make_prefix
# Each test's copy of the prefix makes, and removes, a server socket folder of its own.
wine_remove_server_folder
echo "quorvane.exe and a fresh Wine prefix are ready in $dir"
