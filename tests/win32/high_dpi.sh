#!/bin/bash
# quorvane.exe under Wine with the desktop at 200 % (LogPixels 192): the program declares no awareness
# of display scaling, so it is laid out for 96 dpi and must look as it does there. Its options window is
# shot at 96 and at 192 dpi; every text must be drawn whole at 192, so the texts' ink (the dark pixels
# of each text's place) is the same as at 96, and the login button is wholly inside the window.
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/e2e/harness.sh"
. "$root/tests/win32/wine.sh"

w32_prefix
e2e_start_display 1024x768
read -r screen_w screen_h < <(e2e_screen_size)

# The controls with text, by their place in the options window's client area (left, top, width,
# height); the login button's inside its edges.
declare -A texts=(
    [标签3]="43 25 63 24" [标签5]="86 48 256 24"
    [选择框1]="32 136 136 24" [选择框2]="239 155 80 24" [选择框3]="245 196 80 24"
    [选择框4]="245 230 80 24" [选择框5]="245 271 80 24" [选择框6]="32 94 96 24"
    [单选框1]="55 176 80 24" [单选框2]="55 232 80 24" [单选框3]="55 260 80 24" [单选框4]="55 204 80 24"
    [单选框5]="55 289 119 24" [单选框6]="55 317 129 24" [按钮2]="240 332 100 24"
)

# Wine draws the caption taller at a higher resolution: the client area starts one row below the first
# row under the caption that is not the caption's colour, in the caption's empty middle.
client_top() {
    local shot=$1 x=$2 y=$3 caption row
    caption=$(shot_pixel "$shot" $(( x + 200 )) $(( y + 4 )))
    for (( row = y + 4; row < y + 100; row++ )); do
        if [ "$(shot_pixel "$shot" $(( x + 200 )) "$row")" != "$caption" ]; then
            echo $(( row + 1 ))
            return
        fi
    done
    e2e_fail "no end of the caption in $shot"
}
shot_pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | awk 'NR == 2 {print $3}'; }

# shoot_options NAME: starts the program, opens the options window with the start button, shoots its
# client area into NAME.png once it has settled, and ends the program with Esc in both windows.
shoot_options() {
    local start options sx sy ox oy w h
    w32_start_app "$W32_EXE"
    start=$(w32_window_titled Quorvane)
    w32_wait_frame "$start" "$(( (screen_w - 379) / 2 )) $(( (screen_h - 350) / 2 )) 379 350"
    e2e_activate "$start" || e2e_fail "$1: the start window is not active"
    read -r sx sy w h < <(e2e_frame "$start")
    e2e_wait_for 10 window_settled "$sx" "$sy" "$E2E_TMP/$1-start.png" || e2e_fail "$1: the start window keeps changing"
    # The start button, in the middle of the start window's client area's lower part.
    xdotool mousemove $(( sx + W32_FRAME_LEFT + 187 )) \
        $(( $(client_top "$E2E_TMP/$1-start.png" 0 0) + sy + 264 )) click 1
    e2e_wait_windows Quorvane 2 || e2e_fail "$1: the options window did not open"
    options=$(e2e_windows Quorvane | grep -vx "$start")
    w32_wait_frame "$options" "$(( (screen_w - 406) / 2 )) $(( (screen_h - 420) / 2 )) 406 420"
    e2e_wait_for 5 e2e_is_active "$options" || e2e_fail "$1: the options window is not active"
    read -r ox oy w h < <(e2e_frame "$options")
    # Settled: two shots in a row alike.
    e2e_wait_for 10 window_settled "$ox" "$oy" "$E2E_TMP/$1.png" || e2e_fail "$1: the window keeps changing"
    xdotool key Escape
    e2e_wait_windows Quorvane 1 || e2e_fail "$1: Esc did not close the options window"
    e2e_activate "$start" || e2e_fail "$1: the start window is not active again"
    xdotool key Escape
    e2e_expect_eq "$(e2e_wait_exit 20)" 0 "$1: exit code"
    rm -f "$E2E_TMP/app.rc"
}

# window_settled X Y SHOT: the options window's outer rectangle at X, Y shot into SHOT is as the last
# time this was asked.
window_settled() {
    local shot=$E2E_TMP/settling.png
    w32_shot "$shot"
    w32_crop "$shot" "$1" "$2" 406 420 "$3.next.png"
    if [ -f "$3" ] && [ "$(w32_differing "$3" "$3.next.png")" = 0 ]; then
        return 0
    fi
    mv "$3.next.png" "$3"
    return 1
}

# ink SHOT TOP X Y W H [DARKER THAN]: the dark pixels (text; never the grey face or a box's grey
# edges) of a control's place, read in the client area that starts TOP rows down the window's shot:
# their number, and the distance from the leftmost to the rightmost one.
ink() {
    convert "$1" -crop "$5x$6+$(( W32_FRAME_LEFT + $3 ))+$(( $2 + $4 ))" +repage -colorspace Gray \
        -threshold "${7:-40%}" -negate -depth 8 txt:- |
        awk 'NR > 1 && /#FFFFFF/ { split($1, at, /[,:]/); x = at[1] + 0; n++
                                    if (n == 1 || x < first) first = x; if (x > last) last = x }
             END { print n + 0, last - first }'
}

shoot_options dpi96
wineserver -w
wine_set_dpi 192 || e2e_fail "the desktop's resolution could not be set"
shoot_options dpi192
top96=$(client_top "$E2E_TMP/dpi96.png" 0 0)
top192=$(client_top "$E2E_TMP/dpi192.png" 0 0)
echo "the client area starts $top96 rows down the window at 96 dpi, $top192 at 192 dpi"
e2e_expect_eq "$top96" "$W32_FRAME_TOP" "client area's top at 96 dpi"

# Each text drawn whole at 192 dpi: as many dark pixels as at 96 dpi, as wide. (A box beside it may
# have grown and moved it to the right; it must still fit.)
for name in "${!texts[@]}"; do
    read -r x y w h <<<"${texts[$name]}"
    read -r ink96 wide96 < <(ink "$E2E_TMP/dpi96.png" "$top96" "$x" "$y" "$w" "$h")
    read -r ink192 wide192 < <(ink "$E2E_TMP/dpi192.png" "$top192" "$x" "$y" "$w" "$h")
    echo "$name: $ink96 dark pixels over $wide96 px at 96 dpi, $ink192 over $wide192 px at 192 dpi"
    [ "$ink96" -gt 10 ] || e2e_fail "$name: hardly any text at 96 dpi ($ink96 dark pixels)"
    e2e_expect_eq "$ink192 $wide192" "$ink96 $wide96" "$name: its text's dark pixels and width at 192 dpi"
done

# The login button wholly inside the client area: its lower edge (the system's dark shadow line) is
# shown, and the client area's bottom lies below it.
read -r edge _ < <(ink "$E2E_TMP/dpi192.png" "$top192" 236 359 108 1 50%)
[ "$edge" -gt 90 ] || e2e_fail "the login button's lower edge is not shown at 192 dpi ($edge dark pixels)"
[ $(( top192 + 360 )) -le $(( 420 - 3 )) ] || e2e_fail "the login button reaches past the client area"
echo "options window under Wine at 192 dpi: passed"
