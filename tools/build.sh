#!/bin/bash
# tools/build.sh DIR [BUILD_TYPE]: configures and builds the program and its tests into DIR
# (RelWithDebInfo unless another CMake build type is named, such as Asan).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
exec "$root/tools/lib/cmake-build.sh" "$root" "${1:-$root/build}" -- -DCMAKE_BUILD_TYPE="${2:-RelWithDebInfo}"
