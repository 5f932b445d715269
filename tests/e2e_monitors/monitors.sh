#!/bin/bash
# The real program on one X screen split into two monitors side by side, 640 x 480 each, under a
# 48-px panel along the bottom: a window opens centred in the free part of the monitor that holds the
# program's active window, else of the one under the pointer, never under the panel or across the two.
. "$(dirname "$0")/../e2e/harness.sh"
. "$(dirname "$0")/desktop.sh"
program=${1:?usage: monitors.sh PROGRAM}

e2e_start_display 1280x480
split_screen
start_bottom_panel 48
# The free part of each monitor is 640 x 432.
start_on_a="$(( (640 - 379) / 2 )) $(( (432 - 350) / 2 )) 379 350"
options_on_a="$(( (640 - 406) / 2 )) $(( (432 - 420) / 2 )) 406 420"
options_on_b="$(( 640 + (640 - 406) / 2 )) $(( (432 - 420) / 2 )) 406 420"
start_on_b="$(( 640 + (640 - 379) / 2 )) $(( (432 - 350) / 2 )) 379 350"

# open_options START: presses the start button with Space, so that the pointer stays where it is, and
# prints the options window's id once it has its frame.
open_options() {
    press_start_button "$1"
    local options
    options=$(new_window Quorvane "$1")
    e2e_wait_for 5 e2e_frame_known "$options" || e2e_fail "the options window got no frame"
    echo "$options"
}

close_options() {
    e2e_activate "$1" || e2e_fail "the options window is not active"
    xdotool key Escape
    e2e_wait_windows Quorvane 1 || e2e_fail "Esc did not close the options window"
}

# start_expecting FRAME WHERE: starts the program and waits for its start window's frame to be FRAME
# (WHERE says what that place is); the window is left in $start.
start_expecting() {
    e2e_start_app "$program"
    e2e_wait_windows Quorvane 1 || e2e_fail "no start window ($2)"
    start=$(e2e_windows Quorvane)
    e2e_wait_for 5 e2e_frame_known "$start" || e2e_fail "the start window got no frame"
    e2e_wait_for 5 e2e_frame_is "$start" "$1" || e2e_fail "start window frame $(e2e_frame "$start"), expected $1 $2"
}

# Nothing of the program is active yet: the start window opens on the monitor under the pointer.
xdotool mousemove 100 100
start_expecting "$start_on_a" "on monitor A above the panel"

# Opened from the start window on A, the options window is centred on A, its lower edge above the panel.
options=$(open_options "$start")
e2e_wait_for 5 e2e_frame_is "$options" "$options_on_a" ||
    e2e_fail "options window frame $(e2e_frame "$options"), expected $options_on_a"
close_options "$options"

# The user moves the start window to B; with the pointer left on A, its button opens the options
# window on B, where the active window is.
wmctrl -i -r "$start" -e "0,900,41,-1,-1"
e2e_wait_for 5 bash -c "[ \$(echo \$(xwininfo -id $start | awk '/Absolute upper-left X/ {print \$4}')) -ge 640 ]" ||
    e2e_fail "the start window could not be moved to monitor B: $(e2e_frame "$start")"
xdotool mousemove 100 100
options=$(open_options "$start")
e2e_wait_for 5 e2e_frame_is "$options" "$options_on_b" ||
    e2e_fail "options window frame $(e2e_frame "$options"), expected $options_on_b on the start window's monitor"
close_options "$options"
e2e_activate "$start" || e2e_fail "the start window is not active at the end"
xdotool key Escape
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code"

# Started again with the pointer on B, the start window opens there.
xdotool mousemove 1000 200
start_expecting "$start_on_b" "under the pointer, after the restart"
wmctrl -i -c "$start"
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code after the restart"
echo "windows on two monitors with a panel: passed"
