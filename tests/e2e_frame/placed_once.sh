#!/bin/bash
# The real program under Xvfb and openbox, watched from another X client (frame_watch): where the
# window manager offers to tell a window's frame before it is mapped, the program asks for the start
# window's frame once and remembers it, and each window is mapped once, at its final place and size,
# and never moved or resized after. Where the window manager does not list the request, the program
# does not send it and still places both windows centred, at their stored size. Where the request is
# listed but nobody answers it, the start window still shows, after a bounded wait, where an assumed
# frame leaves it.
#   placed_once.sh PROGRAM FRAME_WATCH UNLIST_SUPPORTED
. "$(dirname "$0")/../e2e/harness.sh"
. "$(dirname "$0")/../e2e_monitors/desktop.sh"
usage="usage: placed_once.sh PROGRAM FRAME_WATCH UNLIST_SUPPORTED"
program=${1:?$usage}
watch=${2:?$usage}
unlist=${3:?$usage}

e2e_start_display 1024x768
read -r screen_w screen_h < <(e2e_screen_size)
start_frame="$(( (screen_w - 379) / 2 )) $(( (screen_h - 350) / 2 )) 379 350"
options_frame="$(( (screen_w - 406) / 2 )) $(( (screen_h - 420) / 2 )) 406 420"

log=$E2E_TMP/watch.log
"$watch" Quorvane >"$log" 2>&1 &
E2E_EXTRA_PIDS+=($!)
e2e_wait_for 5 grep -qx ready "$log" || e2e_fail "the frame watcher did not start"

lines() { grep -c "^$1 " "$log"; }

# open_both: starts the program and opens the options window through the start button, and waits
# until both frames are where they belong; leaves the windows' ids in $start and $options.
open_both() {
    e2e_start_app "$program"
    e2e_wait_windows Quorvane 1 || e2e_fail "no start window"
    start=$(e2e_windows Quorvane)
    e2e_wait_for 5 e2e_frame_known "$start" || e2e_fail "the start window's frame is not known"
    press_start_button "$start"
    options=$(new_window Quorvane "$start")
    e2e_wait_for 5 e2e_frame_known "$options" || e2e_fail "the options window's frame is not known"
    e2e_wait_for 5 e2e_frame_is "$start" "$start_frame" ||
        e2e_fail "start window's frame: expected '$start_frame', got '$(e2e_frame "$start")'"
    e2e_wait_for 5 e2e_frame_is "$options" "$options_frame" ||
        e2e_fail "options window's frame: expected '$options_frame', got '$(e2e_frame "$options")'"
}

# close_both: Esc in each window, the options window first; the program ends with 0. The program
# handles the keys after all that the window manager told it before, frames included.
close_both() {
    e2e_activate "$options" || e2e_fail "the options window is not active"
    xdotool key Escape
    e2e_wait_windows Quorvane 1 || e2e_fail "Esc did not close the options window"
    e2e_activate "$start" || e2e_fail "the start window is not active"
    xdotool key Escape
    e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code"
}

# The window manager lists the request: asked once, for the start window; both mapped once, in place.
xprop -root _NET_SUPPORTED | grep -q '_NET_REQUEST_FRAME_EXTENTS' ||
    e2e_fail "openbox does not list _NET_REQUEST_FRAME_EXTENTS"
open_both
close_both
e2e_expect_eq "$(lines mapped)" 2 "frames mapped"
e2e_expect_eq "$(grep '^mapped ' "$log" | cut -d' ' -f3- | paste -sd'|')" "$start_frame|$options_frame" \
    "frames as mapped (start window, options window)"
[ "$(lines changed)" -eq 0 ] || e2e_fail "a frame moved or changed size after it was mapped: $(cat "$log")"
e2e_expect_eq "$(lines asked)" 1 "requests for a frame (the options window's is remembered)"
grep -qx "asked $(printf '0x%x' "$start")" "$log" || e2e_fail "the request was not for the start window: $(cat "$log")"

# The same window manager without the request in its list: not asked, and both windows still end up
# centred at their stored size.
"$unlist" _NET_REQUEST_FRAME_EXTENTS || e2e_fail "the request could not be taken out of the list"
! xprop -root _NET_SUPPORTED | grep -q '_NET_REQUEST_FRAME_EXTENTS' || e2e_fail "the request is still listed"
open_both
close_both
e2e_expect_eq "$(lines asked)" 1 "requests for a frame without the request listed (the one before only)"
# The request listed and never answered: the window manager has gone, and the list says otherwise.
kill "$E2E_WM_PID" && wait "$E2E_WM_PID" 2>/dev/null
E2E_WM_PID=
xprop -root -f _NET_SUPPORTED 32a -set _NET_SUPPORTED _NET_REQUEST_FRAME_EXTENTS
e2e_start_app "$program"
e2e_wait_windows Quorvane 1 || e2e_fail "no start window where the request goes unanswered"
e2e_expect_eq "$(lines asked)" 2 "requests for a frame, the unanswered one included"
# The client area where the classic frame of 3, 22, 3, 3 pixels would leave it.
read -r x y w h < <(echo "$start_frame")
e2e_expect_eq "$(e2e_client "$(e2e_windows Quorvane)")" "$(( x + 3 )) $(( y + 22 )) $(( w - 6 )) $(( h - 25 ))" \
    "start window's client area without an answer"
e2e_running || e2e_fail "the program ended"
echo "frame known before mapping: passed"
