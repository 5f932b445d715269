#!/bin/bash
# Start-up cost of the program under Xvfb and openbox, against two plain Qt programs built beside it:
# a bare window (the background JPEG stretched, one "OK" button) and a fair one (what the start window
# shows, made the plain Qt way). Prints, asserts nothing:
# - instructions from exec until the window has been viewable for 2 s (callgrind, every thread);
# - the instructions the user-interface thread spends opening the options window, from the click on
#   the start button until that window has been viewable for 2 s;
#   each the median of 3 runs, since what the event loop does while idle varies by about 1 %;
# - peak resident memory of native runs (GNU time), the median of several;
# - how soon the click sound starts, the first of a process and later ones;
# - the start-up instructions and peak memory on a GTK desktop (GNOME's), where Qt's GTK theme is
#   installed, against the plain X11 figures above.
#   bench/startup.sh [BUILD_DIR [RSS_RUNS [OTHER_BUILD_OF_THE_PROGRAM...]]]   (default: build, 5 runs)
# Other builds of the program (an older one, say) are measured in the same run and printed after.
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
"$root/tools/lib/setup.sh" bench || exit 1
. "$root/tests/e2e/harness.sh"
set -o pipefail
build=$(realpath "${1:-$root/build}")
runs=${2:-5}
others=("${@:3}")
quorvane=$build/quorvane
bare=$build/bench/bench_bare_window
fair=$build/bench/bench_fair_window
first_sound=$build/bench/bench_first_sound
for program in "$quorvane" "$bare" "$fair" "$first_sound" "${others[@]}"; do
    [ -x "$program" ] || e2e_fail "no program at $program (build it first)"
done

# The click sounds go to ALSA's null device, whatever the machine's own sound set-up is.
printf 'pcm.!default {\n    type null\n}\n' >"$E2E_TMP/alsa.conf"
export ALSA_CONFIG_PATH=$E2E_TMP/alsa.conf

# The plain X11 figures are taken without any desktop's settings, whatever desktop runs the benchmark.
unset XDG_CURRENT_DESKTOP QT_QPA_PLATFORMTHEME
e2e_start_display 1024x768

IdleAfterShownSeconds=2

# instructions FILE...: the instructions counted in callgrind's dumps, added up.
instructions() { awk '/^totals:/ { sum += $2 } END { print sum + 0 }' "$@"; }

# start_under_callgrind NAME PROGRAM: starts it; the process id is left in $pid.
start_under_callgrind() {
    valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$E2E_TMP/$1.%p" "$2" \
        >"$E2E_TMP/$1.log" 2>&1 &
    pid=$!
}

# dump_when_idle NAME TITLE COUNT: waits until COUNT windows titled TITLE are viewable, then 2 s more,
# and makes callgrind write what it counted so far; prints that dump's number.
dump_number=0
dump_when_idle() {
    e2e_wait_windows "$2" "$3" 120 || e2e_fail "$1: $3 window(s) '$2' did not show under callgrind"
    sleep "$IdleAfterShownSeconds"
    callgrind_control -d "$pid" >/dev/null 2>&1 || e2e_fail "$1: callgrind did not dump"
    dump_number=$(( dump_number + 1 ))
    e2e_wait_for 30 ls "$E2E_TMP/$1.$pid.$dump_number-01" || e2e_fail "$1: no dump written"
    sleep 1
}

stop() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    dump_number=0
}

CallgrindRuns=3
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

startup_instructions() {
    local name=$1 program=$2 title=$3 run
    for (( run = 0; run < CallgrindRuns; run++ )); do
        start_under_callgrind "$name" "$program"
        dump_when_idle "$name" "$title" 1
        instructions "$E2E_TMP/$name.$pid.1-"*
        stop
    done | median
}

# The options window's cost on the user-interface thread (callgrind's first thread). The pointer rests
# on the start button first, so that hovering it, and the first sound, are not part of the count.
options_instructions() {
    local run
    for (( run = 0; run < CallgrindRuns; run++ )); do
        options_instructions_once "$1"
    done | median
}

options_instructions_once() {
    start_under_callgrind options "$1"
    dump_when_idle options Quorvane 1
    local id x y w h
    id=$(e2e_windows Quorvane | head -n 1)
    read -r x y w h < <(e2e_client "$id")
    xdotool mousemove $(( x + 143 + 44 )) $(( y + 248 + 16 ))
    sleep 1
    callgrind_control -z "$pid" >/dev/null 2>&1
    xdotool click 1
    dump_when_idle options Quorvane 2
    instructions "$E2E_TMP/options.$pid.2-01"
    stop
}

# peak_rss PROGRAM TITLE: the median peak resident set (kB) of native runs, each ended by a close
# request once its window has been viewable for 2 s.
peak_rss() {
    local program=$1 title=$2 i id
    : >"$E2E_TMP/rss"
    for (( i = 0; i < runs; i++ )); do
        /usr/bin/time -f '%M' -o "$E2E_TMP/rss.run" "$program" >/dev/null 2>&1 &
        local timer=$!
        e2e_wait_windows "$title" 1 30 || e2e_fail "$title did not show"
        sleep "$IdleAfterShownSeconds"
        id=$(e2e_windows "$title" | head -n 1)
        wmctrl -i -c "$(printf '0x%08x' "$id")"
        wait "$timer"
        tail -n 1 "$E2E_TMP/rss.run" >>"$E2E_TMP/rss"
    done
    median <"$E2E_TMP/rss"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
verdict() { awk -v r="$1" -v limit="$2" 'BEGIN { print (r <= limit ? "met" : "NOT met") }'; }
millions() { awk -v n="$1" 'BEGIN { printf "%.1fM", n / 1e6 }'; }

q=$(startup_instructions quorvane "$quorvane" Quorvane) || exit 1
f=$(startup_instructions fair "$fair" bench-fair) || exit 1
b=$(startup_instructions bare "$bare" bench-bare) || exit 1
o=$(options_instructions "$quorvane") || exit 1
rq=$(peak_rss "$quorvane" Quorvane) || exit 1
rb=$(peak_rss "$bare" bench-bare) || exit 1
qg=$(XDG_CURRENT_DESKTOP=GNOME startup_instructions gtk "$quorvane" Quorvane) || exit 1
rg=$(XDG_CURRENT_DESKTOP=GNOME peak_rss "$quorvane" Quorvane) || exit 1

echo "Start-up instructions, exec to the window shown and idle (callgrind, all threads, median of $CallgrindRuns runs):"
echo "  Quorvane     $(millions "$q")"
echo "  fair Qt      $(millions "$f")   Quorvane / fair = $(ratio "$q" "$f") (target 0.95: $(verdict "$(ratio "$q" "$f")" 0.95))"
echo "  bare Qt      $(millions "$b")   Quorvane / bare = $(ratio "$q" "$b") (target 1.10: $(verdict "$(ratio "$q" "$b")" 1.10))"
echo "Opening the options window, click to shown and idle (user-interface thread): $(millions "$o")"
echo "Peak resident memory, median of $runs native runs:"
echo "  Quorvane     $rq kB"
echo "  bare Qt      $rb kB   Quorvane / bare = $(ratio "$rq" "$rb") (target 1.10: $(verdict "$(ratio "$rq" "$rb")" 1.10))"
echo "On a GTK desktop (XDG_CURRENT_DESKTOP=GNOME, Qt's GTK theme installed):"
echo "  start-up     $(millions "$qg")   GTK / X11 = $(ratio "$qg" "$q") (target 1.10: $(verdict "$(ratio "$qg" "$q")" 1.10))"
echo "  peak memory  $rg kB   GTK / X11 = $(ratio "$rg" "$rq") (target 1.10: $(verdict "$(ratio "$rg" "$rq")" 1.10))"
# The ALSA library loads, the player's thread starts and the device opens at the first sound.
"$first_sound"
for other in "${others[@]}"; do
    echo "Other build $other:"
    echo "  start-up $(millions "$(startup_instructions other "$other" Quorvane)"), options window" \
        "$(millions "$(options_instructions "$other")"), peak resident memory $(peak_rss "$other" Quorvane) kB"
done
