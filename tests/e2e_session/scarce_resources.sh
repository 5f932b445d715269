#!/bin/bash
# The real program with its threads limited (run as a user id of its own, since the limit counts all of
# a user's threads and root is exempt), from none to enough; and with its address space limited, a
# little and well above what it takes at most, then below that. At each thread limit, and wherever the
# address space is enough, it shows the start window and stays up through the hover that plays the
# sound, until Esc ends it with 0; or it says in one line on standard error that the window cannot be
# shown and ends with -1 (255). It never hangs, never aborts and never passes on Qt's own advice.
#
# Below what it takes, the libraries under it run out first, each at its own edge: the dynamic loader
# (127), Qt's initialisers, fontconfig, GLib, Xlib and libxcb, some of which then crash or wait for
# ever, and where the connection to the X server gets no memory Xlib or Qt end the process with 1. The
# edges lie elsewhere on every machine, so there the test holds the program to its words only: when
# it ends with -1, it has said why in one line of its own.
. "$(dirname "$0")/../e2e/harness.sh"
program=${1:?usage: scarce_resources.sh PROGRAM}
cd "$E2E_TMP" || exit 1
ulimit -c unlimited
alsa_conf=$(e2e_null_sound_config)

e2e_start_display 1024x768
shown=0
refused=0

# connection_lost CODE SAID: the end Xlib or Qt give the process when its X connection breaks.
connection_lost() { [ "$1" = 1 ] && { [ -z "$2" ] || grep -q '^XIO: *fatal IO error' <<<"$2"; }; }

# hover_start_button WHO: makes the start window active and rests the pointer on its button, which
# plays the click sound on a thread of its own; fails where the button does not light up.
hover_start_button() {
    local start cx cy
    start=$(e2e_windows Quorvane)
    e2e_activate "$start" || e2e_fail "$1: the start window did not become active"
    read -r cx cy _ _ < <(e2e_client "$start")
    e2e_pixel $(( cx + 145 )) $(( cy + 250 )) >"$E2E_TMP/unlit"
    xdotool mousemove $(( cx + 10 )) $(( cy + 300 ))
    xdotool mousemove $(( cx + 187 )) $(( cy + 264 ))
    e2e_wait_for 5 button_lit "$cx" "$cy"
}

# hover_and_close LIMIT BELOW_PEAK: hovers the start button (its sound needs a thread), then ends the
# program with Esc, which ends it with 0. Below what the program takes, the memory may run out on the
# way: the program's own words and a broken connection are ends too, and one that crashes or does not
# come is a library's, left to the caller.
hover_and_close() {
    local limit=$1 below_peak=$2
    # The lit button shows that the hover, and with it the sound, has been taken. Short of memory, the
    # X server's shared memory may refuse the repaint that shows it, so its absence only ends the wait.
    hover_start_button "$limit" || true
    xdotool key Escape
    if ! e2e_wait_for 15 test -s "$E2E_TMP/app.rc"; then
        $below_peak && return 1
        e2e_fail "$limit: the program did not end after Esc"
    fi
    local code said
    code=$(cat "$E2E_TMP/app.rc")
    said=$(cat "$E2E_TMP/app.err")
    if $below_peak; then
        connection_lost "$code" "$said" && return 0
        [ "$code" = 255 ] && [ "$said" = "Quorvane：内存不足，程序无法继续运行。" ] && return 0
        ended_by_signal "$code" && return 1
    fi
    e2e_expect_eq "$code" 0 "$limit: exit code after Esc ($said)"
}

# ended_by_signal CODE: the shell's exit code of a process that a signal ended.
ended_by_signal() { [ "$1" -gt 128 ] && [ "$1" -lt 255 ]; }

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

# start LIMIT [ENV=VALUE]: the program under one limit, "v KILOBYTES" of address space or "u THREADS".
start() {
    local kind=${1%% *} value=${1#* }
    local run="exec env ALSA_CONFIG_PATH='$alsa_conf' ${2:-} '$program'"
    if [ "$kind" = v ]; then
        e2e_launch bash -c "ulimit -s 8192 -v $value && $run"
    else
        run="exec env ALSA_CONFIG_PATH='$alsa_conf' '$E2E_TMP/quorvane'"
        e2e_launch setpriv --reuid="$uid" --regid="$uid" --clear-groups \
            env XDG_RUNTIME_DIR="$E2E_TMP/runtime" bash -c "ulimit -s 8192 -u $value && $run"
    fi
}

# measure_peak: the most address space, in kilobytes, the program takes by the time the hover's sound
# has played, without a limit, into $peak. Each thread that allocates would reserve an arena of 64 MB
# of its own, which, under a limit, it does without; so that the figure is what the program needs, it
# is measured with one arena only.
measure_peak() {
    start "v unlimited" GLIBC_TUNABLES=glibc.malloc.arena_max=1
    e2e_wait_windows Quorvane 1 || e2e_fail "without a limit: the start window is not viewable"
    local pid
    pid=$(cat "$E2E_TMP/app.pid")
    hover_start_button "without a limit" || e2e_fail "without a limit: the button did not light up"
    # The sound library is loaded by the sound's own thread, once that thread runs.
    e2e_wait_for 5 grep -q libasound "/proc/$pid/maps" || e2e_fail "without a limit: the sound was not played"
    peak=$(awk '/^VmPeak:/ { print $2 }' "/proc/$pid/status")
    xdotool key Escape
    e2e_expect_eq "$(e2e_wait_exit)" 0 "without a limit: exit code after Esc"
}

# library_failed LIMIT WHAT: below what the program takes, a library that crashed or waits for ever.
library_failed() {
    echo "$1: below what the program takes, a library failed: $2"
    rm -f "$E2E_TMP"/core*
    e2e_stop_app
}

measure_peak
echo "the program takes at most $peak kB of address space"
enough=("v $(( peak + 8192 ))" "v $(( peak + 32768 ))")
too_little=()
for tenths in 4 5 6 7 8 9; do too_little+=("v $(( peak * tenths / 10 ))"); done

for limit in "${enough[@]}" "u 1" "u 2" "u 3" "u 4" "${too_little[@]}"; do
    below_peak=false
    [[ " ${too_little[*]} " == *" $limit "* ]] && below_peak=true
    xdotool mousemove 0 0
    start "$limit"
    if ! e2e_wait_for 20 bash -c "[ -s '$E2E_TMP/app.rc' ] || [ -n \"\$(xdotool search --onlyvisible --name '^Quorvane\$' 2>/dev/null)\" ]"; then
        $below_peak || e2e_fail "$limit: neither a window nor an end: the program hangs"
        library_failed "$limit" "neither a window nor an end"
        continue
    fi
    if e2e_running; then
        e2e_wait_windows Quorvane 1 || e2e_fail "$limit: the start window is not viewable"
        hover_and_close "$limit" "$below_peak" ||
            { library_failed "$limit" "after Esc the program crashed or did not end"; continue; }
        shown=$(( shown + 1 ))
        continue
    fi
    code=$(cat "$E2E_TMP/app.rc")
    said=$(cat "$E2E_TMP/app.err")
    if [ -n "$(find "$E2E_TMP" -maxdepth 1 -name 'core*')" ] || ended_by_signal "$code"; then
        $below_peak || e2e_fail "$limit: crashed or left a core file ($code): $said"
        library_failed "$limit" "ended by signal $(( code - 128 ))"
        continue
    fi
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
