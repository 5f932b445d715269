#!/bin/bash
# tools/run-win32.sh: sets up, builds quorvane.exe where it is out of date (tools/build-win32.sh) and
# starts it under Wine, in a prefix of its own (build-win32/wine) made the way the tests make theirs:
# Chinese fonts for the faces the program asks for, Wine's own classic frame, sound through ALSA. Ends
# with the program's exit code. Without a display it runs under a private X server with a window
# manager, saves a screenshot of the start window, says where it is, closes the window with Esc and
# stops the server again.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh" wine
"$root/tools/build-win32.sh" >/dev/null
program=$root/build-win32/quorvane.exe

. "$root/tools/wine-prefix.sh"
wine_use_prefix "$root/build-win32/wine"
# The prefix is made once and kept; a change to how it is made makes it anew.
recipe=$(sha256sum "$root/tools/wine-prefix.sh" | cut -d' ' -f1)
if [ "$(cat "$WINEPREFIX/.quorvane-recipe" 2>/dev/null)" != "$recipe" ]; then
    echo "Making a Wine prefix for quorvane.exe in $WINEPREFIX"
    wine_make_prefix
    echo "$recipe" >"$WINEPREFIX/.quorvane-recipe"
fi

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec wine "$program"
fi

. "$root/tests/e2e/harness.sh"
# Wine's own server goes first, then what the harness started.
stop_wine_and_display() {
    local status=$?
    wineserver -k >/dev/null 2>&1
    (exit "$status")
    e2e_cleanup
}
trap stop_wine_and_display EXIT
e2e_start_display 1024x768
e2e_launch wine "$program"
if ! e2e_wait_windows Quorvane 1 30; then
    e2e_running || { code=$(e2e_wait_exit); echo "quorvane.exe ended with exit code $code before showing a window."; exit "$code"; }
    e2e_fail "the start window did not appear"
fi
start=$(e2e_windows Quorvane)
e2e_activate "$start" || e2e_fail "the start window did not become active"
sleep 1
shot=$root/build-win32/screenshot.png
read -r x y w h < <(e2e_frame "$start")
import -window root -crop "${w}x${h}+${x}+${y}" +repage "$shot"
echo "No display here: quorvane.exe ran under Wine and Xvfb. A screenshot of its start window is at $shot"
xdotool key Escape
code=$(e2e_wait_exit 20)
echo "quorvane.exe ended with exit code $code."
exit "$code"
