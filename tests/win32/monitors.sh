#!/bin/bash
# quorvane.exe under Wine on one X screen split into two monitors side by side, 640 x 480 each, under a
# 48-px panel along the bottom: each window opens centred in the work area of the monitor that holds
# the program's active window, else of the one under the pointer, its lower edge above the panel.
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/e2e/harness.sh"
. "$root/tests/win32/wine.sh"
. "$root/tests/e2e_monitors/desktop.sh"

w32_prefix
e2e_start_display 1280x480
split_screen
start_bottom_panel 48
start_on_a="$(( (640 - 379) / 2 )) $(( (432 - 350) / 2 )) 379 350"
options_on_b="$(( 640 + (640 - 406) / 2 )) $(( (432 - 420) / 2 )) 406 420"

xdotool mousemove 100 100
w32_start_app "$W32_EXE"
start=$(w32_window_titled Quorvane)
w32_wait_frame "$start" "$start_on_a"

# Moved to B, its button (pressed with Space, the pointer left on A) opens the options window on B.
wmctrl -i -r "$start" -e "0,900,41,-1,-1"
e2e_wait_for 5 bash -c "[ \$(xwininfo -id $start | awk '/Absolute upper-left X/ {print \$4}') -ge 640 ]" ||
    e2e_fail "the start window could not be moved to monitor B: $(e2e_frame "$start")"
press_start_button "$start"
options=$(new_window Quorvane "$start")
w32_wait_frame "$options" "$options_on_b"

wmctrl -i -c "$options"
e2e_wait_windows Quorvane 1 || e2e_fail "the options window did not close"
wmctrl -i -c "$start"
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code"
echo "quorvane.exe on two monitors with a panel: passed"
