#!/bin/bash
# CPack's Debian package of this build: its control fields; Depends naming the package of every library
# the executable links, ALSA's (the click sound plays through it, linked or opened while running) and
# the two font packages; Recommends naming Qt's Wayland platform; the installed files and nothing else,
# owned by root and writable by root alone; and nothing lintian calls an error or a warning.
. "$(dirname "$0")/common.sh"
cpack --config "$QV_BUILD/CPackConfig.cmake" -B "$QV_WORK" >/dev/null
deb=$QV_WORK/quorvane_${QV_VERSION}_amd64.deb
[ -f "$deb" ] || fail "CPack made no $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
for expected in Package=quorvane Version="$QV_VERSION" Architecture=amd64 Section=utils Priority=optional \
    Homepage=; do
    expect_eq "$(field "${expected%%=*}")" "${expected#*=}" "the package's ${expected%%=*}"
done
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^@\>]+\>$ ]] || fail "the Maintainer is no name and address: $(field Maintainer)"
[ "$(field Description | wc -l)" -gt 3 ] || fail "the Description has no long description"

# The packages of the libraries the executable itself names (readelf), as dpkg knows them.
linked_packages() {
    local soname
    for soname in $(readelf -d "$QV_BUILD/quorvane" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        dpkg -S "*/x86_64-linux-gnu/$soname" | sed -n '1s/:.*//p'
    done | sort -u
}
depends=$(field Depends | tr -d ' ' | tr ',' '\n' | sed 's/(.*//')
packages=$(linked_packages)
[ -n "$packages" ] || fail "no linked library found"
for package in $packages libasound2 fonts-wqy-microhei fonts-arphic-ukai; do
    grep -qx "$package" <<<"$depends" || fail "Depends lacks $package: $(field Depends)"
done
# Without it, a Wayland session without an X server has no platform the program can start on.
recommends=$(field Recommends | tr -d ' ' | tr ',' '\n' | sed 's/(.*//')
grep -qx qt6-wayland <<<"$recommends" || fail "Recommends lacks qt6-wayland: '$(field Recommends)'"

contents=$(dpkg-deb -c "$deb")
expect_eq "$(awk '!/^d/ { sub(/^\.\//, "", $6); print $6 }' <<<"$contents" | sort)" "$(expected_files)" "the package's files"
! awk '$2 != "root/root" || substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w"' <<<"$contents" | grep -q . ||
    fail "files not root's, or writable by others: $contents"

status=0
report=$(lintian --fail-on error,warning "$deb" 2>&1) || status=$?
echo "lintian: $(grep -v '^running with root privileges' <<<"$report" || true)"
[ "$status" -eq 0 ] || fail "lintian found errors or warnings"
echo "Debian package: passed"
