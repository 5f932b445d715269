#!/bin/bash
# The real program on two monitors of different scales (1 and 2, as a desktop sets them through
# QT_SCREEN_SCALE_FACTORS): the start window dragged by its caption onto the second monitor stays where
# it was dropped once it has taken that monitor's scale, and its button opens the options window there;
# moved back through the window manager, it stays where it was put too.
. "$(dirname "$0")/../e2e/harness.sh"
. "$(dirname "$0")/desktop.sh"
program=${1:?usage: mixed_scales.sh PROGRAM}

e2e_start_display 2048x768
split_screen

frame_x() { e2e_frame "$1" | cut -d' ' -f1; }
on_b() { [ "$(frame_x "$1")" -ge 1024 ]; }
client_wider_than() { [ "$(e2e_client "$1" | cut -d' ' -f3)" -gt "$2" ]; }
client_narrower_than() { [ "$(e2e_client "$1" | cut -d' ' -f3)" -lt "$2" ]; }
near() { local d=$(( $1 - $2 )); [ "${d#-}" -le 2 ]; }

xdotool mousemove 100 100
e2e_start_app "$program" QT_SCREEN_SCALE_FACTORS="A=1;B=2"
e2e_wait_windows Quorvane 1 || e2e_fail "no start window"
start=$(e2e_windows Quorvane)
e2e_wait_for 5 e2e_frame_known "$start" || e2e_fail "the start window got no frame"
centred="$(( (1024 - 379) / 2 )) $(( (768 - 350) / 2 )) 379 350"
e2e_wait_for 5 e2e_frame_is "$start" "$centred" || e2e_fail "start window frame $(e2e_frame "$start"), expected $centred"

# Dragged by its caption, in steps as a hand moves, and dropped on B.
read -r x y _ _ < <(e2e_frame "$start")
grab_x=$(( x + 150 )) grab_y=$(( y + 8 ))
xdotool mousemove "$grab_x" "$grab_y" mousedown 1
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $(( grab_x + step * (1300 - grab_x) / 8 )) $(( grab_y + step * (60 - grab_y) / 8 ))
done
xdotool mouseup 1
e2e_wait_for 5 on_b "$start" || e2e_fail "the drag did not bring the start window to B: $(e2e_frame "$start")"
read -r dropped_x dropped_y _ _ < <(e2e_frame "$start")

# On B the window takes the scale of 2, which also changes its frame's margins in its own pixels.
e2e_wait_for 10 client_wider_than "$start" 600 ||
    e2e_fail "the start window did not take B's scale: client $(e2e_client "$start")"

# Its button, pressed with Space, opens the options window on B; by then the program has handled
# everything that the move to B brought, and the start window is still where it was dropped.
press_start_button "$start"
options=$(new_window Quorvane "$start")
e2e_wait_for 5 e2e_frame_known "$options" || e2e_fail "the options window got no frame"
read -r x y _ _ < <(e2e_frame "$start")
{ near "$x" "$dropped_x" && near "$y" "$dropped_y"; } ||
    e2e_fail "the start window moved from $dropped_x $dropped_y, where it was dropped, to $x $y"
read -r x y w h < <(e2e_frame "$options")
[ "$x" -ge 1024 ] && [ $(( x + w )) -le 2048 ] && [ "$y" -ge 0 ] ||
    e2e_fail "the options window is not wholly on B: $x $y $w $h"

wmctrl -i -c "$options"
e2e_wait_windows Quorvane 1 || e2e_fail "the options window did not close"

# Moved back to A by the window manager (as through its window menu), away from A's centre, it takes
# the scale of 1 and stays there; the options window then opens centred on A.
wmctrl -i -r "$start" -e "0,50,30,-1,-1"
e2e_wait_for 10 client_narrower_than "$start" 600 ||
    e2e_fail "the start window did not take A's scale: client $(e2e_client "$start")"
read -r moved_x moved_y _ _ < <(e2e_frame "$start")
[ "$moved_x" -lt 200 ] || e2e_fail "the window manager did not move the start window: $moved_x $moved_y"
press_start_button "$start"
options=$(new_window Quorvane "$start")
e2e_wait_for 5 e2e_frame_known "$options" || e2e_fail "the options window got no frame on A"
centred="$(( (1024 - 406) / 2 )) $(( (768 - 420) / 2 )) 406 420"
e2e_wait_for 5 e2e_frame_is "$options" "$centred" || e2e_fail "options frame $(e2e_frame "$options"), expected $centred"
read -r x y _ _ < <(e2e_frame "$start")
{ near "$x" "$moved_x" && near "$y" "$moved_y"; } ||
    e2e_fail "the start window moved from $moved_x $moved_y, where it was put, to $x $y"

wmctrl -i -c "$options"
e2e_wait_windows Quorvane 1 || e2e_fail "the options window did not close on A"
wmctrl -i -c "$start"
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code"
echo "a window moved to a monitor of another scale stays there: passed"
