#!/bin/bash
# quorvane.exe under Wine on a 640 x 480 screen with a 48-px panel along the bottom: both windows open
# centred in the work area that the panel leaves, the options window's lower edge above the panel.
# (Wine takes its monitors from the X server's outputs, not from monitors that xrandr --setmonitor
# defines, so the choice among several monitors is left to the rule's own tests and the Linux build's.)
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/e2e/harness.sh"
. "$root/tests/win32/wine.sh"
. "$root/tests/e2e_monitors/desktop.sh"

w32_prefix
e2e_start_display 640x480
start_bottom_panel 48

w32_start_app "$W32_EXE"
start=$(w32_window_titled Quorvane)
w32_wait_frame "$start" "$(( (640 - 379) / 2 )) $(( (432 - 350) / 2 )) 379 350"

press_start_button "$start"
options=$(new_window Quorvane "$start")
w32_wait_frame "$options" "$(( (640 - 406) / 2 )) $(( (432 - 420) / 2 )) 406 420"

wmctrl -i -c "$options"
e2e_wait_windows Quorvane 1 || e2e_fail "the options window did not close"
wmctrl -i -c "$start"
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code"
echo "quorvane.exe above a panel: passed"
