#!/bin/bash
# The real program with its address space limited, from too little to start Qt at all to enough for
# everything but a thread for the click sound. At each limit it either shows the start window and
# stays up through the hover that plays the sound, until Esc ends it with 0; or it says in one line
# on standard error that the window cannot be shown and ends with -1 (255). It never hangs, never
# aborts and never passes on Qt's own advice. Below the lowest limits the dynamic loader itself fails
# before the program runs (127), which is no code of ours.
. "$(dirname "$0")/../e2e/harness.sh"
program=${1:?usage: scarce_resources.sh PROGRAM}
cd "$E2E_TMP" || exit 1
ulimit -c unlimited
printf '</usr/share/alsa/alsa.conf>\npcm.!default { type null }\n' >"$E2E_TMP/alsa.conf"

e2e_start_display 1024x768
shown=0
refused=0

# hover_and_close: hovers the start button (its sound needs a thread), then ends the program with Esc.
hover_and_close() {
    local limit=$1 start cx cy
    start=$(e2e_windows Quorvane)
    e2e_activate "$start" || e2e_fail "$limit kB: the start window did not become active"
    read -r cx cy _ _ < <(e2e_client "$start")
    xdotool mousemove $(( cx + 10 )) $(( cy + 300 ))
    xdotool mousemove $(( cx + 187 )) $(( cy + 264 ))
    # The lit button shows that the hover, and with it the sound, has been taken.
    e2e_wait_for 5 button_lit "$cx" "$cy" || e2e_fail "$limit kB: the button did not light up under the pointer"
    e2e_running || e2e_fail "$limit kB: the program ended after the hover: $(cat "$E2E_TMP/app.rc"); $(cat "$E2E_TMP/app.err")"
    xdotool key Escape
    e2e_expect_eq "$(e2e_wait_exit)" 0 "$limit kB: exit code after Esc"
}

# The button's highlight differs from the window's background picture under it.
button_lit() { [ "$(e2e_pixel $(( $1 + 145 )) $(( $2 + 250 )))" != "$(cat "$E2E_TMP/unlit")" ]; }

for limit in 60000 70000 80000 90000 100000 110000 120000 130000 140000 150000; do
    xdotool mousemove 0 0
    e2e_launch bash -c "ulimit -s 8192 -v $limit && exec env ALSA_CONFIG_PATH='$E2E_TMP/alsa.conf' '$program'"
    e2e_wait_for 20 bash -c "[ -s '$E2E_TMP/app.rc' ] || [ -n \"\$(xdotool search --onlyvisible --name '^Quorvane\$' 2>/dev/null)\" ]" ||
        e2e_fail "$limit kB: neither a window nor an end: the program hangs"
    if e2e_running; then
        e2e_wait_windows Quorvane 1 || e2e_fail "$limit kB: the start window is not viewable"
        start=$(e2e_windows Quorvane)
        read -r cx cy _ _ < <(e2e_client "$start")
        e2e_pixel $(( cx + 145 )) $(( cy + 250 )) >"$E2E_TMP/unlit"
        hover_and_close "$limit"
        shown=$(( shown + 1 ))
        continue
    fi
    code=$(cat "$E2E_TMP/app.rc")
    said=$(cat "$E2E_TMP/app.err")
    [ -z "$(find "$E2E_TMP" -maxdepth 1 -name 'core*')" ] || e2e_fail "$limit kB: left a core file ($code): $said"
    if [ "$code" = 127 ] && grep -q '^.*: error while loading shared libraries' <<<"$said"; then
        continue
    fi
    e2e_expect_eq "$code" 255 "$limit kB: exit code ($said)"
    [ "$(wc -l <<<"$said")" -eq 1 ] && [[ $said == Quorvane：图形界面无法启动：* ]] ||
        e2e_fail "$limit kB: not the program's own one line: $said"
    grep -q '[A-Za-z]' <<<"${said#Quorvane}" && e2e_fail "$limit kB: Qt's own words reach the user: $said"
    refused=$(( refused + 1 ))
done
echo "windows shown at $shown limits, refused at $refused"
[ "$shown" -gt 0 ] && [ "$refused" -gt 0 ] || e2e_fail "the limits did not reach both a window and a refusal"
echo "scarce resources end to end: passed"
