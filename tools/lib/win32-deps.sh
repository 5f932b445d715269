#!/bin/bash
# tools/lib/win32-deps.sh [PREFIX]: builds static libjpeg (libjpeg-turbo) and libpng for 64-bit Windows from
# Debian's own source packages, into PREFIX (build-win32/deps by default). Debian ships zlib for mingw
# (libz-mingw-w64-dev) but neither of these, so their sources are fetched with a private source list and
# lists folder: the machine's own apt configuration is left as it is.
#
# Both are built small, with only what the program uses: libjpeg decompresses without output scaling,
# colour quantizing, merged upsampling, the fast and floating-point IDCTs, arithmetic coding or the
# JPEGMEM environment variable; libpng only reads (tools/lib/win32-png.dfa). Both are compiled for size,
# every function and datum in a section of its own, for the program's link to drop what it can.
#
# tools/lib/win32-deps.sh --sources DIR: only fetches and unpacks the two sources into DIR and prints their
# folders, one a line, libjpeg-turbo's first (the fuzzers build the same decoders instrumented).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
sources_only=0
if [ "${1:-}" = "--sources" ]; then
    sources_only=1
    work=$(realpath -m "${2:?usage: win32-deps.sh --sources DIR}")
    prefix=$work/unused
else
    prefix=${1:-$root/build-win32/deps}
    work=$(dirname "$prefix")/deps-src
fi
triple=x86_64-w64-mingw32
toolchain=$root/cmake/mingw-w64.cmake

png_config=$root/tools/lib/win32-png.dfa
# A change of this script, of libpng's configuration or of the compiler builds both again.
config_id=$(cat "${BASH_SOURCE[0]}" "$png_config" "$toolchain" | sha256sum | cut -d' ' -f1)
if [ $sources_only -eq 0 ] && [ "$(cat "$prefix/.complete" 2>/dev/null)" = "$config_id" ]; then
    exit 0
fi
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial"

# deb-src lines for the mirrors and suites of the machine's own binary sources.
write_source_list() {
    local sources=/etc/apt/sources.list.d/debian.sources
    if [ -f "$sources" ]; then
        awk '
            /^URIs:/       { uri = $2 }
            /^Suites:/     { suites = ""; for (i = 2; i <= NF; i++) suites = suites " " $i }
            /^Components:/ { comps = ""; for (i = 2; i <= NF; i++) comps = comps " " $i }
            /^Signed-By:/  { key = $2 }
            /^$/           { flush() }
            END            { flush() }
            function flush(  n, s, i) {
                if (uri == "") return
                n = split(suites, s, " ")
                for (i = 1; i <= n; i++)
                    printf "deb-src [signed-by=%s] %s %s%s\n", key, uri, s[i], comps
                uri = ""; suites = ""; comps = ""; key = ""
            }' "$sources"
    else
        echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main"
    fi
}
write_source_list >"$work/apt/sources.list"
release=$(awk 'NR == 1 { print $4 }' "$work/apt/sources.list")

apt_private=(
    -o Dir::Etc::SourceList="$work/apt/sources.list"
    -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$work/apt/lists"
    -o Dir::Cache="$work/apt/cache"
    -o APT::Sandbox::User=root
)

fetch_source() {
    local package=$1
    local dir
    dir=$(find "$work" -maxdepth 1 -type d -name "$package-*" | head -n 1)
    if [ -z "$dir" ]; then
        # The newest version first; a mirror that lacks its files falls back to the release's own.
        (cd "$work" && { apt-get "${apt_private[@]}" -q source "$package" >/dev/null 2>&1 ||
            apt-get "${apt_private[@]}" -q source "$package/$release" >/dev/null; })
        dir=$(find "$work" -maxdepth 1 -type d -name "$package-*" | head -n 1)
    fi
    [ -n "$dir" ] || { echo "the source of $package could not be unpacked" >&2; exit 1; }
    echo "$dir"
}

echo "Fetching the sources of libjpeg-turbo and libpng1.6" >&2
apt-get "${apt_private[@]}" -q update >/dev/null
jpeg_src=$(fetch_source libjpeg-turbo)
png_src=$(fetch_source libpng1.6)
if [ $sources_only -eq 1 ]; then
    printf '%s\n' "$jpeg_src" "$png_src"
    exit 0
fi
rm -rf "$prefix" "$work/build-jpeg" "$work/build-png" "$work/trimmed-jpeg"
mkdir -p "$prefix"

sections="-ffunction-sections -fdata-sections"

# libjpeg's optional decoder parts are switched in jmorecfg.h, which the library's sources include from
# their own folder: a copy of the source gets the trimmed one.
trimmed_jpeg_features=(IDCT_SCALING_SUPPORTED UPSAMPLE_MERGING_SUPPORTED QUANT_1PASS_SUPPORTED
    QUANT_2PASS_SUPPORTED DCT_IFAST_SUPPORTED DCT_FLOAT_SUPPORTED)
trim_jpeg_source() {
    cp -a "$jpeg_src" "$work/trimmed-jpeg"
    local feature
    for feature in "${trimmed_jpeg_features[@]}"; do
        sed -i "s/^#define $feature\b/#undef  $feature/" "$work/trimmed-jpeg/jmorecfg.h"
        grep -q "^#undef  $feature\b" "$work/trimmed-jpeg/jmorecfg.h" ||
            { echo "jmorecfg.h of $jpeg_src does not define $feature" >&2; exit 1; }
    done
}

echo "Building libjpeg-turbo for $triple"
trim_jpeg_source
"$root/tools/lib/cmake-build.sh" "$work/trimmed-jpeg" "$work/build-jpeg" jpeg-static -- \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQV_WIN32_DEPS="$prefix" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_C_FLAGS="$sections -DNO_GETENV" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF \
    -DWITH_ARITH_DEC=OFF -DWITH_ARITH_ENC=OFF >/dev/null
install -d "$prefix/lib" "$prefix/include"
install -m 644 "$work/build-jpeg/libjpeg.a" "$prefix/lib/"
install -m 644 "$work/build-jpeg/jconfig.h" "$work/trimmed-jpeg/jpeglib.h" "$work/trimmed-jpeg/jmorecfg.h" \
    "$work/trimmed-jpeg/jerror.h" "$prefix/include/"

echo "Building libpng for $triple"
"$root/tools/lib/cmake-build.sh" "$png_src" "$work/build-png" -- \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQV_WIN32_DEPS="$prefix" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_C_FLAGS="$sections" -DCMAKE_INSTALL_PREFIX="$prefix" -DDFA_XTRA="$png_config" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY=/usr/$triple/lib/libz.a -DZLIB_INCLUDE_DIR=/usr/$triple/include >/dev/null
cmake --install "$work/build-png" >/dev/null

echo "$config_id" >"$prefix/.complete"
echo "Static libjpeg and libpng for $triple are in $prefix"
