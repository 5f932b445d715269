#!/bin/bash
# tools/lib/cmake-build.sh SOURCE DIR [TARGET...] [-- CONFIGURE_OPTION...]: configures the CMake project
# in SOURCE into DIR with the given options, quietly, then builds the TARGETs (everything when none is
# named) with a job per core. Every build of the project and of what it builds from source goes
# through here.
set -eu
source=${1:?usage: cmake-build.sh SOURCE DIR [TARGET...] [-- CONFIGURE_OPTION...]}
dir=${2:?usage: cmake-build.sh SOURCE DIR [TARGET...] [-- CONFIGURE_OPTION...]}
shift 2
targets=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    targets+=(--target "$1")
    shift
done
[ $# -eq 0 ] || shift
cmake -S "$source" -B "$dir" "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
