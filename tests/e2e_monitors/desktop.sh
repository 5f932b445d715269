# Helpers for the tests of several monitors, on top of the end-to-end harness (source both).

# split_screen: splits the X screen into monitor A on its left half and B on its right half, as a
# desktop with two monitors side by side reports them, and waits until the server lists both.
split_screen() {
    local w h half
    read -r w h < <(e2e_screen_size)
    half=$(( w / 2 ))
    xrandr --setmonitor A "$half/$half"x"$h/$h"+0+0 screen >/dev/null || e2e_fail "monitor A could not be set"
    xrandr --setmonitor B "$half/$half"x"$h/$h"+"$half"+0 none >/dev/null || e2e_fail "monitor B could not be set"
    e2e_wait_for 5 two_monitors || e2e_fail "the screen is not split: $(xrandr --listmonitors)"
}
two_monitors() { xrandr --listmonitors | grep -q '^Monitors: 2'; }

# start_bottom_panel HEIGHT: a window along the bottom edge that reserves HEIGHT pixels there, as a
# desktop's panel does (_NET_WM_STRUT_PARTIAL); waits until the window manager's work area leaves it out.
start_bottom_panel() {
    local height=$1 w h id
    read -r w h < <(e2e_screen_size)
    xmessage -geometry "${w}x${height}+0+$(( h - height ))" panel >/dev/null 2>&1 &
    E2E_EXTRA_PIDS+=($!)
    e2e_wait_for 10 has_panel_window || e2e_fail "the panel window did not appear"
    id=$(xdotool search --class xmessage | head -n 1)
    xprop -id "$id" -f _NET_WM_STRUT_PARTIAL 32c \
        -set _NET_WM_STRUT_PARTIAL "0,0,0,$height,0,0,0,0,0,0,0,$(( w - 1 ))"
    e2e_wait_for 5 work_area_is "0, 0, $w, $(( h - height ))" ||
        e2e_fail "the panel reserves nothing: $(xprop -root _NET_WORKAREA)"
}
has_panel_window() { [ -n "$(xdotool search --onlyvisible --class xmessage 2>/dev/null)" ]; }
work_area_is() { xprop -root _NET_WORKAREA | grep -q "= $1\(,\|\$\)"; }

# new_window TITLE KNOWN...: the one window titled TITLE that is not among KNOWN.
new_window() {
    local title=$1; shift
    local id known
    for id in $(e2e_windows "$title"); do
        for known in "$@"; do [ "$id" != "$known" ] || continue 2; done
        echo "$id"
    done
}

# press_start_button START: makes the start window active and presses its button with Space, leaving
# the pointer where it is, until the options window is there. The window manager reports a window
# active a moment before the program has the keyboard focus, so a press may go nowhere; another press
# of the button only brings the options window forward.
press_start_button() {
    local attempt
    for attempt in 1 2 3 4 5; do
        e2e_activate "$1" || e2e_fail "the start window is not active"
        xdotool key space
        e2e_wait_windows Quorvane 2 2 && return 0
    done
    e2e_fail "the start button opened no options window"
}
