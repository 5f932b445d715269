#!/bin/bash
# The real program in a Wayland session without an X server: it starts on Wayland, draws its start
# window (the blue heading shows on the compositor's screen), keeps running and says nothing.
. "$(dirname "$0")/../e2e/harness.sh"
. "$(dirname "$0")/weston.sh"
program=${1:?usage: native.sh PROGRAM}

wl_start_weston
e2e_start_app "$program"
heading_shows() {
    wl_screenshot "$E2E_TMP/screen.png" && [ "$(wl_pixels_of "$E2E_TMP/screen.png" 0 0 255)" -gt 1500 ]
}
e2e_wait_for 15 heading_shows || e2e_fail "no start window on the compositor's screen"
e2e_running || e2e_fail "the program ended on Wayland with $(cat "$E2E_TMP/app.rc")"
said=$(cat "$E2E_TMP/app.err" "$E2E_TMP/app.out")
[ -z "$said" ] || e2e_fail "the program wrote to the terminal: $said"
echo "alone on Wayland end to end: passed"
