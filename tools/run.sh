#!/bin/bash
# Sets up, builds and starts the program, and ends with its exit code. Without a display it runs under
# a private X server with a window manager, saves a screenshot of the start window, says where it is,
# closes the window with Esc and stops the server again.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
"$root/tools/build.sh" "$root/build" RelWithDebInfo >/dev/null
program=$root/build/quorvane

if [ -n "${WAYLAND_DISPLAY:-}" ] || { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; }; then
    exec "$program"
fi

. "$root/tests/e2e/harness.sh"
e2e_start_display 1024x768
e2e_start_app "$program"
if ! e2e_wait_windows Quorvane 1; then
    e2e_running || { code=$(e2e_wait_exit); echo "Quorvane ended with exit code $code before showing a window."; exit "$code"; }
    e2e_fail "the start window did not appear"
fi
start=$(e2e_windows Quorvane)
e2e_wait_for 5 e2e_is_active "$start" || e2e_fail "the start window did not become active"
sleep 1
shot=$root/build/screenshot.png
read -r x y w h < <(e2e_frame "$start")
import -window root -crop "${w}x${h}+${x}+${y}" +repage "$shot"
echo "No display here: Quorvane ran under Xvfb. A screenshot of its start window is at $shot"
xdotool key Escape
code=$(e2e_wait_exit)
echo "Quorvane ended with exit code $code."
exit "$code"
