#!/bin/bash
# The real program in a Wayland session that also offers an X server (weston with XWayland): it takes
# the X server, where its windows keep their client size, opens the options window from the start button
# and ends with 0 after Esc in both windows. This XWayland takes no pointer input from XTEST, so the
# keys are sent to the windows themselves.
. "$(dirname "$0")/../e2e/harness.sh"
. "$(dirname "$0")/weston.sh"
program=${1:?usage: xwayland.sh PROGRAM}

wl_start_weston --xwayland
e2e_start_app "$program"
e2e_wait_windows Quorvane 1 30 || e2e_fail "no X window titled Quorvane: the program did not take the X server"
start=$(e2e_windows Quorvane)
read -r _ _ w h < <(e2e_client "$start")
e2e_expect_eq "$w x $h" "373 x 325" "the start window's client size"

xdotool key --window "$start" space
e2e_wait_windows Quorvane 2 30 || e2e_fail "the start button opened no options window"
options=$(e2e_windows Quorvane | grep -vx "$start")
read -r _ _ w h < <(e2e_client "$options")
e2e_expect_eq "$w x $h" "400 x 395" "the options window's client size"
xdotool key --window "$options" Escape
e2e_wait_windows Quorvane 1 || e2e_fail "Esc did not close the options window"
xdotool key --window "$start" Escape
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code"
echo "Wayland session with XWayland end to end: passed"
