#!/bin/bash
# Builds the fuzzers of the picture decoders and of the display decision with clang and runs each one
# for a bounded time.
#
#   fuzz/run.sh [--build-dir DIR] [--seconds N] [--keep-corpus] [--build-only]
#
# Each target starts from its seeds in fuzz/corpus/<format>. Without --keep-corpus it works on a fresh
# copy that is thrown away (the short run of the test command); with it, what the fuzzer learns stays
# in DIR/corpus/<format> for the next run. Inputs that crash, leak, hang or allocate too much land in
# DIR/crashes/<format>/; copy them into fuzz/corpus/<format>/ as crash-<what> once fixed. Afterwards
# every huge-* seed is decoded once more with a 1 MB allocation limit, which fails if a declared size
# of 60000 x 60000 reaches any large allocation.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$root/build-fuzz
seconds=20
keep_corpus=0
build_only=0
while [ $# -gt 0 ]; do
    case $1 in
    --build-dir) build_dir=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --keep-corpus) keep_corpus=1; shift ;;
    --build-only) build_only=1; shift ;;
    *) echo "usage: $0 [--build-dir DIR] [--seconds N] [--keep-corpus] [--build-only]" >&2; exit 2 ;;
    esac
done

mkdir -p "$build_dir"
build_dir=$(cd "$build_dir" && pwd)

# libjpeg and libpng built from Debian's own sources, the ones the Windows build uses, instrumented like
# the code around them: coverage then grows into the decoders themselves, and AddressSanitizer sees
# inside them. (UndefinedBehaviorSanitizer stays out: their arithmetic relies on shifts it reports.)
decoders=$build_dir/decoders
build_decoders() {
    local sources=$build_dir/decoder-src flags dirs
    flags="-O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address"
    flags="$flags -fsanitize-coverage-ignorelist=$root/fuzz/decoder-coverage-ignore.txt"
    mapfile -t dirs < <("$root/tools/lib/win32-deps.sh" --sources "$sources")
    [ "${#dirs[@]}" -eq 2 ] || { echo "the decoders' sources could not be fetched" >&2; exit 1; }
    CC=clang "$root/tools/lib/cmake-build.sh" "${dirs[0]}" "$sources/build-jpeg" jpeg-static -- \
        -DCMAKE_BUILD_TYPE= -DCMAKE_C_FLAGS="$flags" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
        -DWITH_TURBOJPEG=OFF >/dev/null
    install -d "$decoders/lib" "$decoders/include"
    install -m 644 "$sources/build-jpeg/libjpeg.a" "$decoders/lib/"
    install -m 644 "$sources/build-jpeg/jconfig.h" "${dirs[0]}/jpeglib.h" "${dirs[0]}/jmorecfg.h" \
        "${dirs[0]}/jerror.h" "$decoders/include/"
    CC=clang "$root/tools/lib/cmake-build.sh" "${dirs[1]}" "$sources/build-png" -- -DCMAKE_BUILD_TYPE= \
        -DCMAKE_C_FLAGS="$flags" -DCMAKE_INSTALL_PREFIX="$decoders" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
        -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF >/dev/null
    cmake --install "$sources/build-png" >/dev/null
    echo "$stamp" >"$decoders/.complete"
}
# Built again when the way they are built changes.
stamp=$(cat "$0" "$root/fuzz/decoder-coverage-ignore.txt" | sha256sum | cut -c1-16)
[ "$(cat "$decoders/.complete" 2>/dev/null)" = "$stamp" ] || build_decoders

CC=clang CXX=clang++ "$root/tools/lib/cmake-build.sh" "$root/fuzz" "$build_dir" -- -G "Unix Makefiles" \
    -DQV_DECODERS="$decoders" >/dev/null
[ $build_only -eq 0 ] || exit 0

# A legitimate 4096 x 4096 picture needs 64 MB of pixels and libjpeg a little more beside them.
limits=(-rss_limit_mb=1024 -malloc_limit_mb=256 -timeout=10)
status=0
for format in jpeg png ico display; do
    seeds=$root/fuzz/corpus/$format
    crashes=$build_dir/crashes/$format
    if [ $keep_corpus -eq 1 ]; then
        work=$build_dir/corpus/$format
    else
        work=$build_dir/smoke-corpus/$format
        rm -rf "$work"
    fi
    mkdir -p "$work" "$crashes"
    log=$build_dir/fuzz_$format.log
    if "$build_dir/fuzz_$format" "${limits[@]}" -max_len=16384 -max_total_time="$seconds" \
        -print_final_stats=1 -artifact_prefix="$crashes/" "$work" "$seeds" >"$log" 2>&1; then
        outcome=ok
    else
        outcome="FAILED (see $log and $crashes)"
        status=1
        grep -E "ERROR|SUMMARY|Test unit written" "$log" >&2 || true
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$format: ${runs:-?} executions in $seconds s, $(ls "$work" | wc -l) inputs in the corpus: $outcome"

    for huge in "$seeds"/huge-*; do
        [ -e "$huge" ] || continue
        if ! "$build_dir/fuzz_$format" -malloc_limit_mb=1 "$huge" >"$log.huge" 2>&1; then
            echo "fuzz_$format: $(basename "$huge") reached a large allocation" >&2
            grep -E "ERROR|malloc" "$log.huge" >&2 || true
            status=1
        fi
    done
done
exit $status
