#!/bin/bash
# tools/package-deb.sh: builds the Debian package, dist/quorvane_<version>_amd64.deb, from a clean
# Release build in build-deb/ compiled with Debian's own hardening flags, and checks it with lintian.
# Its Depends are what dpkg-shlibdeps finds the executable linking, and what cmake/Install.cmake names.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-deb
. "$root/tools/lib/source-date-epoch.sh"
"$root/tools/lib/setup.sh" package

umask 022 # the files and folders of the package are readable by all, writable by root alone
rm -rf "$out"
# dpkg-buildflags maps the source folder to "." in the debug information, from the folder it is run in.
cd "$root"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"
"$root/tools/lib/cmake-build.sh" "$root" "$out" -- -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cpack --config "$out/CPackConfig.cmake" -B "$out/cpack" >/dev/null

mkdir -p "$root/dist"
rm -f "$root"/dist/quorvane_*.deb
cp "$out"/cpack/quorvane_*_amd64.deb "$root/dist/"
deb=$(echo "$root"/dist/quorvane_*_amd64.deb)
status=0
report=$(lintian --fail-on error "$deb" 2>&1) || status=$?
report=$(grep -v '^running with root privileges' <<<"$report" || true)
echo "lintian on $(basename "$deb"): ${report:-nothing to say}"
[ "$status" -eq 0 ] || { echo "lintian found errors in $deb" >&2; exit 1; }
echo "Built $deb"
