#!/bin/bash
# tools/build-win32.sh: builds the native Windows program, build-win32/quorvane.exe, with mingw-w64, and
# beside it the programs its tests run under Wine. The first run also fetches Debian's sources of
# libjpeg-turbo and libpng and builds them static for Windows (tools/lib/win32-deps.sh).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-win32
. "$root/tools/lib/source-date-epoch.sh"
"$root/tools/lib/setup.sh" win32
"$root/tools/lib/win32-deps.sh" "$out/deps"
# CMake keeps the compiler a build folder was first configured with: after a change of the toolchain
# the folder is made afresh.
toolchain_id=$(sha256sum <"$root/cmake/mingw-w64.cmake" | cut -d' ' -f1)
if [ "$(cat "$out/build/.toolchain" 2>/dev/null)" != "$toolchain_id" ]; then
    rm -rf "$out/build"
    mkdir -p "$out/build"
    echo "$toolchain_id" >"$out/build/.toolchain"
fi
"$root/tools/lib/cmake-build.sh" "$root" "$out/build" -- -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DQV_WIN32_DEPS="$out/deps" -DCMAKE_BUILD_TYPE=Release
for exe in quorvane.exe quorvane_win32_tests.exe quorvane_fatal_start.exe; do
    [ -f "$out/build/$exe" ] && cp "$out/build/$exe" "$out/"
done
echo "Built $out/quorvane.exe"
