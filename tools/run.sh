#!/bin/bash
# Sets up, builds and starts the program, and ends with its exit code. Without a display it runs under
# a private X server with a window manager, saves a screenshot of the start window, says where it is,
# closes the window with Esc and stops the server again.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/lib/setup.sh"
"$root/tools/build.sh" "$root/build" RelWithDebInfo >/dev/null
program=$root/build/quorvane

if [ -n "${WAYLAND_DISPLAY:-}" ] || { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; }; then
    exec "$program"
fi
. "$root/tools/lib/headless.sh"
headless_run Quorvane "$root/build/screenshot.png" "$program"
