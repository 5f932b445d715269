#!/bin/bash
# cmake --install of this build into a staging folder: the files a desktop expects, where it expects
# them; the desktop entry and the metainfo pass their validators and point at the executable, the icon
# and each other; the icon theme's PNG is the program's own icon, pixel for pixel; every file that
# names the version names this one.
. "$(dirname "$0")/common.sh"
stage=$QV_WORK/stage
DESTDIR=$stage cmake --install "$QV_BUILD" --prefix /usr >/dev/null
expect_eq "$(cd "$stage" && find . -type f -printf '%P\n' | sort)" "$(expected_files)" "installed files"

desktop=$stage/usr/share/applications/$QV_APP_ID.desktop
metainfo=$stage/usr/share/metainfo/$QV_APP_ID.metainfo.xml
icon=$stage/usr/share/icons/hicolor/32x32/apps/$QV_APP_ID.png

report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
expect_eq "$report" "" "desktop-file-validate's remarks"
report=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) || fail "appstreamcli: $report"
! grep -q '^[EWIP]:' <<<"$report" || fail "appstreamcli's remarks: $report"

entry() { sed -n "s/^$1=//p" "$desktop"; }
expect_eq "$(entry Exec)" quorvane "the desktop entry's Exec"
[ -x "$stage/usr/bin/$(entry Exec)" ] || fail "the desktop entry's Exec is no installed executable"
expect_eq "$(entry Icon)" "$QV_APP_ID" "the desktop entry's Icon"
expect_eq "$(entry StartupWMClass)" quorvane "the desktop entry's window class"

metainfo_value() {
    python3 -c 'import sys, xml.etree.ElementTree as ET; print(ET.parse(sys.argv[1]).find(sys.argv[2]).text)' \
        "$metainfo" "$1"
}
expect_eq "$(metainfo_value id)" "$QV_APP_ID" "the metainfo's id"
expect_eq "$(metainfo_value launchable)" "$QV_APP_ID.desktop" "the metainfo's launchable"
expect_eq "$(metainfo_value provides/binary)" quorvane "the metainfo's binary"
expect_eq "$(grep -o '<release version="[^"]*"' "$metainfo")" "<release version=\"$QV_VERSION\"" "the metainfo's release"
expect_eq "$(zcat "$stage/usr/share/doc/quorvane/changelog.gz" | head -n 1)" \
    "quorvane ($QV_VERSION) unstable; urgency=medium" "the changelog's newest entry"
zcat "$stage/usr/share/man/man1/quorvane.1.gz" | grep -q "^\.TH QUORVANE 1 .*\"Quorvane $QV_VERSION\"" ||
    fail "the manual page does not name version $QV_VERSION"

expect_eq "$(identify -format '%m %wx%h %[channels]' "$icon")" "PNG 32x32 srgba" "the icon's format"
convert "$QV_ROOT/assets/quorvane.ico" -depth 8 rgba:"$QV_WORK/ico.rgba"
convert "$icon" -depth 8 rgba:"$QV_WORK/png.rgba"
cmp -s "$QV_WORK/ico.rgba" "$QV_WORK/png.rgba" || fail "the icon theme's PNG differs from assets/quorvane.ico"
echo "install layout: passed"
