#!/bin/bash
# tools/run-win32.sh: sets up, builds quorvane.exe where it is out of date (tools/build-win32.sh) and
# starts it under Wine, in a prefix of its own (build-win32/wine) made the way the tests make theirs:
# Chinese fonts for the faces the program asks for, Wine's own classic frame, sound through ALSA. Ends
# with the program's exit code. Without a display it runs under a private X server with a window
# manager, saves a screenshot of the start window, says where it is, closes the window with Esc and
# stops the server again.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/lib/setup.sh" wine
"$root/tools/build-win32.sh" >/dev/null
program=$root/build-win32/quorvane.exe

. "$root/tools/lib/wine-prefix.sh"
wine_use_prefix "$root/build-win32/wine"
# The prefix is made once and kept; a change to how it is made makes it anew.
recipe=$(wine_prefix_recipe)
if [ "$(cat "$WINEPREFIX/.quorvane-recipe" 2>/dev/null)" != "$recipe" ]; then
    echo "Making a Wine prefix for quorvane.exe in $WINEPREFIX"
    wine_make_prefix
    echo "$recipe" >"$WINEPREFIX/.quorvane-recipe"
fi

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec wine "$program"
fi
. "$root/tools/lib/headless.sh"
# Wine's own server goes first, then what the harness started.
stop_wine_and_display() {
    local status=$?
    wineserver -k >/dev/null 2>&1
    (exit "$status")
    e2e_cleanup
}
trap stop_wine_and_display EXIT
headless_run "quorvane.exe (under Wine)" "$root/build-win32/screenshot.png" wine "$program"
