#!/bin/bash
# Start-up cost of the program under Xvfb and openbox, against plain Qt programs built beside it: a bare
# window (the background JPEG stretched, one "OK" button), a fair one (what the start window shows,
# made the plain Qt way) and a plain dialog with the options window's stock controls, opened from the
# fair window. Prints, beside each target, whether it is met; asserts nothing:
# - instructions from exec until the window is shown and the process idle, with the X server and the
#   window manager (no CPU for a second; callgrind, every thread);
# - the instructions the user-interface thread spends opening the options window, from the click on
#   the start button until that window is shown and the process idle, and the same for the plain
#   dialog;
#   each the median of 3 runs, printed with their spread, since what the event loop does while idle
#   varies by about 1 %;
# - peak resident memory of native runs (GNU time), the median of several;
# - the start-up instructions and peak memory on a GTK desktop (GNOME's), where Qt's GTK theme is
#   installed, against the plain X11 figures above;
# - the size of the Windows executable, where build-win32/ holds one;
# - how soon the click sound starts, the first of a process and later ones.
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
plain=$build/bench/bench_plain_dialog
first_sound=$build/bench/bench_first_sound
windows_exe=$root/build-win32/quorvane.exe
# The bound the executable's own test (pe_check.py) holds it to.
WindowsExeTarget=$(sed -n 's/^MAX_SIZE = \([0-9_]*\)$/\1/p' "$root/tests/win32/pe_check.py" | tr -d _)
[ -n "$WindowsExeTarget" ] || e2e_fail "no MAX_SIZE in tests/win32/pe_check.py"
for program in "$quorvane" "$bare" "$fair" "$plain" "$first_sound" "${others[@]}"; do
    [ -x "$program" ] || e2e_fail "no program at $program (build it first)"
done

# The click sounds go to ALSA's null device, whatever the machine's own sound set-up is.
ALSA_CONFIG_PATH=$(e2e_null_sound_config)
export ALSA_CONFIG_PATH

# The plain X11 figures are taken without any desktop's settings, whatever desktop runs the benchmark.
unset XDG_CURRENT_DESKTOP QT_QPA_PLATFORMTHEME
e2e_start_display 1024x768

# cpu_ticks PID: the CPU time the whole process (every thread) has used so far, in clock ticks. The
# fields are counted after the command name, which may hold spaces.
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    awk '{ print $12 + $13 }' <<<"$stat"
}

# display_and_process_ticks PID: the CPU ticks of the process, the X server and the window manager
# together. A process that waits for the server or the window manager uses no CPU while they still work
# for it (mapping and framing its window, or passing on the exposure that makes it paint): it is only
# at rest when all three are.
display_and_process_ticks() {
    local total=0 process ticks
    for process in "$1" "$E2E_XVFB_PID" "$E2E_WM_PID"; do
        ticks=$(cpu_ticks "$process") || return 1
        total=$(( total + ticks ))
    done
    echo "$total"
}

# wait_until_idle NAME PID: waits until the process, the X server and the window manager have used no
# CPU for a second, polled, and at most IdleBoundSeconds (times the harness's patience on a loaded
# machine). A fixed wait after the window showed cut the first paint short under load; a process that
# never comes to rest fails the run rather than being counted halfway. One tick within the second is
# still rest: the counters are rounded to ticks, so a timer's wake-up of microseconds can step them.
IdleSeconds=1
IdleBoundSeconds=60
wait_until_idle() {
    local name=$1 process=$2 polls=$(( IdleBoundSeconds * 10 * E2E_PATIENCE )) quiet=0 i now last
    last=$(display_and_process_ticks "$process") || e2e_fail "$name: the process is gone"
    for (( i = 0; i < polls; i++ )); do
        sleep 0.1
        now=$(display_and_process_ticks "$process") || e2e_fail "$name: the process is gone"
        if (( now - last <= 1 )); then
            quiet=$(( quiet + 1 ))
            (( quiet < IdleSeconds * 10 )) || return 0
        else
            quiet=0
            last=$now
        fi
    done
    e2e_fail "$name: the process did not come to rest within $(( IdleBoundSeconds * E2E_PATIENCE )) s"
}

# instructions FILE...: the instructions counted in callgrind's dumps, added up.
instructions() { awk '/^totals:/ { sum += $2 } END { print sum + 0 }' "$@"; }

# start_under_callgrind NAME PROGRAM: starts it; the process id is left in $pid (valgrind runs the
# program in its own process).
start_under_callgrind() {
    valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$E2E_TMP/$1.%p" "$2" \
        >"$E2E_TMP/$1.log" 2>&1 &
    pid=$!
}

# dump_when_idle NAME TITLE COUNT: waits until COUNT windows titled TITLE are viewable and the process
# is idle, and makes callgrind write what it counted so far, as dump number $dump_number.
dump_number=0
dump_when_idle() {
    e2e_wait_windows "$2" "$3" 120 || e2e_fail "$1: $3 window(s) '$2' did not show under callgrind"
    wait_until_idle "$1" "$pid"
    callgrind_control -d "$pid" >/dev/null 2>&1 || e2e_fail "$1: callgrind did not dump"
    dump_number=$(( dump_number + 1 ))
    # The totals line ends the first thread's part of the dump.
    e2e_wait_for 30 grep -q '^totals:' "$E2E_TMP/$1.$pid.$dump_number-01" || e2e_fail "$1: no dump written"
}

stop() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    dump_number=0
}

CallgrindRuns=3
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Each run's count is also kept in runs.NAME, for the spread printed beside the median.
spread() { sort -n "$E2E_TMP/runs.$1" | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "runs %.1fM to %.1fM", lo / 1e6, hi / 1e6 }'; }

# park_pointer: puts the pointer in the screen's top-left corner, where no window opens. Where a step
# before left it on the start button's place, the start window would open under it, hover the button
# and play its first sound: ALSA loaded and the sound thread started, about 0.9 MB and more
# instructions than the start-up itself.
park_pointer() { xdotool mousemove 0 0; }

startup_instructions() {
    local name=$1 program=$2 title=$3 run
    for (( run = 0; run < CallgrindRuns; run++ )); do
        park_pointer
        start_under_callgrind "$name" "$program"
        dump_when_idle "$name" "$title" 1
        instructions "$E2E_TMP/$name.$pid.1-"*
        stop
    done | tee "$E2E_TMP/runs.$name" | median
}

# opening_instructions NAME PROGRAM TITLE: what the user-interface thread (callgrind's first thread)
# spends from the click on the button at the start button's place until the second window titled TITLE
# is shown and the process idle. The pointer rests on the button first, so that hovering it, and the
# program's first sound, are not part of the count.
opening_instructions() {
    local run
    for (( run = 0; run < CallgrindRuns; run++ )); do
        opening_instructions_once "$@"
    done | tee "$E2E_TMP/runs.$1" | median
}

opening_instructions_once() {
    local name=$1 program=$2 title=$3 id x y
    start_under_callgrind "$name" "$program"
    dump_when_idle "$name" "$title" 1
    id=$(e2e_windows "$title" | head -n 1)
    read -r x y _ _ < <(e2e_client "$id")
    xdotool mousemove $(( x + 143 + 44 )) $(( y + 248 + 16 ))
    wait_until_idle "$name" "$pid"
    callgrind_control -z "$pid" >/dev/null 2>&1
    xdotool click 1
    dump_when_idle "$name" "$title" 2
    instructions "$E2E_TMP/$name.$pid.2-01"
    stop
}

# peak_rss PROGRAM TITLE: the median peak resident set (kB) of native runs, each ended by a close
# request once its window is shown and the program idle.
peak_rss() {
    local program=$1 title=$2 i id timer child
    : >"$E2E_TMP/rss"
    for (( i = 0; i < runs; i++ )); do
        park_pointer
        /usr/bin/time -f '%M' -o "$E2E_TMP/rss.run" "$program" >/dev/null 2>&1 &
        timer=$!
        e2e_wait_windows "$title" 1 30 || e2e_fail "$title did not show"
        child=$(cat "/proc/$timer/task/$timer/children") || e2e_fail "$title: no process under GNU time"
        wait_until_idle "$title" "${child%% *}"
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
# against FIGURE BASE TARGET: the ratio, the target beside it and whether it is met.
against() {
    local r
    r=$(ratio "$1" "$2")
    echo "$r (target <= $3: $(verdict "$r" "$3"))"
}

q=$(startup_instructions quorvane "$quorvane" Quorvane) || exit 1
f=$(startup_instructions fair "$fair" bench-fair) || exit 1
b=$(startup_instructions bare "$bare" bench-bare) || exit 1
o=$(opening_instructions options "$quorvane" Quorvane) || exit 1
p=$(opening_instructions plain "$plain" bench-plain) || exit 1
rq=$(peak_rss "$quorvane" Quorvane) || exit 1
rb=$(peak_rss "$bare" bench-bare) || exit 1
qg=$(XDG_CURRENT_DESKTOP=GNOME startup_instructions gtk "$quorvane" Quorvane) || exit 1
rg=$(XDG_CURRENT_DESKTOP=GNOME peak_rss "$quorvane" Quorvane) || exit 1

echo "Start-up instructions, exec to the window shown and the process idle (callgrind, all threads, median of $CallgrindRuns runs):"
echo "  Quorvane     $(millions "$q") ($(spread quorvane))"
echo "  bare Qt      $(millions "$b") ($(spread bare))   Quorvane / bare = $(against "$q" "$b" 0.90)"
echo "  fair Qt      $(millions "$f") ($(spread fair))   Quorvane / fair = $(ratio "$q" "$f")"
echo "Opening the second window, click to shown and idle (user-interface thread, median of $CallgrindRuns runs):"
echo "  options window  $(millions "$o") ($(spread options))"
echo "  plain Qt dialog $(millions "$p") ($(spread plain))   options / plain = $(against "$o" "$p" 1.00)"
# A cost may move between the two steps (a face set up while the first window is drawn, or only when
# the second is): start-up and opening added up show it wherever it went.
echo "  start-up and opening together: Quorvane $(millions "$(( q + o ))"), fair Qt and plain dialog $(millions "$(( f + p ))")   ratio $(ratio "$(( q + o ))" "$(( f + p ))")"
echo "Peak resident memory, median of $runs native runs:"
echo "  Quorvane     $rq kB"
echo "  bare Qt      $rb kB   Quorvane / bare = $(against "$rq" "$rb" 1.06)"
echo "On a GTK desktop (XDG_CURRENT_DESKTOP=GNOME, Qt's GTK theme installed):"
echo "  start-up     $(millions "$qg") ($(spread gtk))   GTK / X11 = $(against "$qg" "$q" 1.10)"
echo "  peak memory  $rg kB   GTK / X11 = $(against "$rg" "$rq" 1.10)"
if [ -f "$windows_exe" ]; then
    size=$(stat -c %s "$windows_exe")
    echo "Windows executable ($windows_exe): $size bytes (target <= $WindowsExeTarget:" \
        "$( (( size <= WindowsExeTarget )) && echo met || echo NOT met))"
else
    echo "Windows executable: not built (bash tools/build-win32.sh makes $windows_exe)"
fi
# The ALSA library loads, the player's thread starts and the device opens at the first sound.
"$first_sound"
for other in "${others[@]}"; do
    echo "Other build $other:"
    echo "  start-up $(millions "$(startup_instructions other "$other" Quorvane)"), options window" \
        "$(millions "$(opening_instructions other "$other" Quorvane)"), peak resident memory $(peak_rss "$other" Quorvane) kB"
done
