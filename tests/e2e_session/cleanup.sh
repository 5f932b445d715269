#!/bin/bash
# What the commands and the test harness leave behind. tools/lib/headless.sh (tools/run.sh without a
# display) ends with the program's own exit code, and a harness script that fails half-way ends with
# its own; each time every process it started (X server, window manager, the program) is gone, and a
# passing script's temporary folder with them.
program=${1:?usage: cleanup.sh PROGRAM}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/qv-cleanup.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# run_alone NAME COMMAND...: runs COMMAND in a session of its own, without a display, and checks that
# nothing of that session outlives it; the exit code is left in $code.
run_alone() {
    local name=$1; shift
    setsid --wait env -u DISPLAY -u WAYLAND_DISPLAY TMPDIR="$work" "$@" >"$work/$name.out" 2>&1 &
    local leader=$!
    wait "$leader"
    code=$?
    # Ended processes that wait to be reaped (state Z) no longer run.
    local left
    left=$(ps -eo sid=,stat=,pid=,args= | awk -v sid="$leader" '$1 == sid && $2 !~ /^Z/')
    [ -z "$left" ] || fail "$name left processes running: $left"
}

# As tools/run.sh runs it: under set -eu.
headless=(bash -c 'set -eu; . "$1/tools/lib/headless.sh"; shift; headless_run "$@"' _ "$root")

# The real program: a screenshot, Esc, and its exit code 0.
run_alone program "${headless[@]}" Quorvane "$work/shot.png" "$program"
[ "$code" -eq 0 ] || fail "headless run of the program ended with $code: $(cat "$work/program.out")"
[ -s "$work/shot.png" ] || fail "no screenshot"

# A program that ends before it shows a window: its own exit code comes back.
run_alone early "${headless[@]}" Quorvane "$work/none.png" sh -c 'exit 7'
[ "$code" -eq 7 ] || fail "a program that ended with 7 was reported as $code: $(cat "$work/early.out")"

# A test script that fails with its display, window manager and program up: 1, and nothing left.
cat >"$work/failing.sh" <<SCRIPT
. "$root/tests/e2e/harness.sh"
e2e_start_display 640x480
e2e_start_app "$program"
e2e_wait_windows Quorvane 1 || exit 2
e2e_fail "failing on purpose"
SCRIPT
run_alone failing bash "$work/failing.sh"
[ "$code" -eq 1 ] || fail "a failing script ended with $code: $(cat "$work/failing.out")"

# The harness keeps its folder where something went wrong (the early end, the failing script), and
# removes it after the run that went well.
kept=$(find "$work" -maxdepth 1 -name 'qv-e2e.*' | wc -l)
[ "$kept" -eq 2 ] || fail "expected the folders of the two runs that went wrong, found $kept"
echo "clean-up of commands and harness: passed"
