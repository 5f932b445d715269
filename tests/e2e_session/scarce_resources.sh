#!/bin/bash
# The real program with its address space limited, from too little to start Qt at all to enough for
# everything but a thread for the click sound; then with its threads limited (run as a user id of its
# own, since the limit counts all of a user's threads and root is exempt). At each limit it either shows the start window and
# stays up through the hover that plays the sound, until Esc ends it with 0; or it says in one line
# on standard error that the window cannot be shown and ends with -1 (255). It never hangs, never
# aborts and never passes on Qt's own advice. Below the lowest limits the dynamic loader itself fails
# before the program runs (127), which is no code of ours; and near the limits where the window just
# fits, the connection to the X server may get no memory once the window is up, after which Xlib or
# Qt end the process with 1, as they do when the server goes away.
. "$(dirname "$0")/../e2e/harness.sh"
program=${1:?usage: scarce_resources.sh PROGRAM}
cd "$E2E_TMP" || exit 1
ulimit -c unlimited
printf '</usr/share/alsa/alsa.conf>\npcm.!default { type null }\n' >"$E2E_TMP/alsa.conf"

e2e_start_display 1024x768
shown=0
refused=0

# connection_lost CODE SAID: the end Xlib or Qt give the process when its X connection breaks.
connection_lost() { [ "$1" = 1 ] && { [ -z "$2" ] || grep -q '^XIO: *fatal IO error' <<<"$2"; }; }

# hover_and_close: hovers the start button (its sound needs a thread), then ends the program with Esc.
hover_and_close() {
    local limit=$1 start cx cy
    start=$(e2e_windows Quorvane)
    e2e_activate "$start" || e2e_fail "$limit: the start window did not become active"
    read -r cx cy _ _ < <(e2e_client "$start")
    xdotool mousemove $(( cx + 10 )) $(( cy + 300 ))
    xdotool mousemove $(( cx + 187 )) $(( cy + 264 ))
    # The lit button shows that the hover, and with it the sound, has been taken. Short of memory, the
    # X server's shared memory may refuse the repaint that shows it, so its absence only ends the wait.
    e2e_wait_for 5 button_lit "$cx" "$cy" || true
    xdotool key Escape
    local code
    code=$(e2e_wait_exit)
    connection_lost "$code" "$(cat "$E2E_TMP/app.err")" || e2e_expect_eq "$code" 0 "$limit: exit code after Esc"
}

# The button's highlight differs from the window's background picture under it.
button_lit() { [ "$(e2e_pixel $(( $1 + 145 )) $(( $2 + 250 )))" != "$(cat "$E2E_TMP/unlit")" ]; }

# A user id that runs no process at all, and a runtime folder of its own.
uid=64000
while [ -n "$(ps -o pid= -u "$uid")" ]; do uid=$(( uid + 1 )); done
chmod 755 "$E2E_TMP"
# That user may not reach the build folder (a checkout below /root, say): it runs a copy of the program.
cp "$program" "$E2E_TMP/quorvane"
chmod 755 "$E2E_TMP/quorvane"
mkdir -m 700 "$E2E_TMP/runtime"
chown "$uid:$uid" "$E2E_TMP/runtime"

# start LIMIT: the program under one limit, "v KILOBYTES" of address space or "u THREADS".
start() {
    local kind=${1%% *} value=${1#* }
    local run="exec env ALSA_CONFIG_PATH='$E2E_TMP/alsa.conf' '$program'"
    if [ "$kind" = v ]; then
        e2e_launch bash -c "ulimit -s 8192 -v $value && $run"
    else
        run="exec env ALSA_CONFIG_PATH='$E2E_TMP/alsa.conf' '$E2E_TMP/quorvane'"
        e2e_launch setpriv --reuid="$uid" --regid="$uid" --clear-groups \
            env XDG_RUNTIME_DIR="$E2E_TMP/runtime" bash -c "ulimit -s 8192 -u $value && $run"
    fi
}

for limit in "v 60000" "v 70000" "v 80000" "v 90000" "v 100000" "v 110000" "v 120000" "v 130000" \
    "v 140000" "v 150000" "u 1" "u 2" "u 3" "u 4"; do
    xdotool mousemove 0 0
    start "$limit"
    e2e_wait_for 20 bash -c "[ -s '$E2E_TMP/app.rc' ] || [ -n \"\$(xdotool search --onlyvisible --name '^Quorvane\$' 2>/dev/null)\" ]" ||
        e2e_fail "$limit: neither a window nor an end: the program hangs"
    if e2e_running; then
        e2e_wait_windows Quorvane 1 || e2e_fail "$limit: the start window is not viewable"
        start=$(e2e_windows Quorvane)
        read -r cx cy _ _ < <(e2e_client "$start")
        e2e_pixel $(( cx + 145 )) $(( cy + 250 )) >"$E2E_TMP/unlit"
        hover_and_close "$limit"
        shown=$(( shown + 1 ))
        continue
    fi
    code=$(cat "$E2E_TMP/app.rc")
    said=$(cat "$E2E_TMP/app.err")
    [ -z "$(find "$E2E_TMP" -maxdepth 1 -name 'core*')" ] || e2e_fail "$limit: left a core file ($code): $said"
    if [ "$code" = 127 ] && grep -q '^.*: error while loading shared libraries' <<<"$said"; then
        continue
    fi
    connection_lost "$code" "$said" && continue
    e2e_expect_eq "$code" 255 "$limit: exit code ($said)"
    [ "$(wc -l <<<"$said")" -eq 1 ] && { [[ $said == Quorvane：图形界面无法启动：* ]] || [ "$said" = "Quorvane：内存不足，程序无法继续运行。" ]; } ||
        e2e_fail "$limit: not the program's own one line: $said"
    grep -q '[A-Za-z]' <<<"${said#Quorvane}" && e2e_fail "$limit: Qt's own words reach the user: $said"
    refused=$(( refused + 1 ))
done
echo "windows shown at $shown limits, refused at $refused"
[ "$shown" -gt 0 ] && [ "$refused" -gt 0 ] || e2e_fail "the limits did not reach both a window and a refusal"
echo "scarce resources end to end: passed"
