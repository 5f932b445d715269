#!/bin/bash
# The checks that are easier from inside a Windows process (quorvane_win32_tests.exe, a console
# program linked with the backend): control classes and styles, parents and stacking, the focus after
# each key, check states, the colours taken from the system, the fonts each control got, whether
# each text fits its control, and which JPEG codings the picture decoder takes. A second argument runs
# them with the desktop at that resolution (its LogPixels: 192 for 200 %).
root=$(cd "$(dirname "$0")/../.." && pwd)
dpi=${2:-}
. "$root/tests/e2e/harness.sh"
. "$root/tests/win32/wine.sh"

# The checks expect the arithmetic-coded JPEG refused: it must be a good picture, the same as its
# Huffman-coded twin for Debian's full libjpeg (through ImageMagick), so that only the Windows build's
# decoder, built without arithmetic decoding, can be what refuses it.
for coding in huffman arithmetic; do
    convert "$root/tests/win32/fixtures/$coding-17x9.jpg" "rgb:$E2E_TMP/$coding.rgb" ||
        e2e_fail "the $coding-coded fixture does not decode on Linux"
done
e2e_expect_eq "$(stat -c %s "$E2E_TMP/arithmetic.rgb")" $(( 17 * 9 * 3 )) "bytes of the arithmetic-coded fixture's pixels"
cmp -s "$E2E_TMP/huffman.rgb" "$E2E_TMP/arithmetic.rgb" || e2e_fail "the two fixtures hold different pixels"

w32_prefix
if [ -n "$dpi" ]; then
    wine_set_dpi "$dpi" || e2e_fail "the desktop's resolution could not be set to $dpi dpi"
fi
e2e_start_display 1024x768
# The button's sounds go to a file instead of a sound card that is not there.
sed "s|@CAPTURE_FILE@|$E2E_TMP/played.raw|" "$root/tests/support/alsa-capture.conf.in" >"$E2E_TMP/alsa.conf"
ALSA_CONFIG_PATH=$E2E_TMP/alsa.conf wine "$W32_TESTS_EXE" 2>"$E2E_TMP/tests.err" | tee "$E2E_TMP/tests.out"
status=${PIPESTATUS[0]}
tr -d '\r' <"$E2E_TMP/tests.out" | grep -q '^[0-9]* passed, 0 failed$' || { cat "$E2E_TMP/tests.err" >&2; e2e_fail "in-process checks failed"; }
e2e_expect_eq "$status" 0 "exit code of the in-process checks"
echo "in-process checks under Wine${dpi:+ at $dpi dpi}: passed"
