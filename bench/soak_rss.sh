#!/bin/bash
# Resident memory of the real program over a long session, under Xvfb and openbox: the options window
# opened through the start button (hovering it first, so that the click sound plays, to ALSA's null
# device), "abc" typed into its first edit box, its first check box ticked, Esc, 1,000 times. Prints
# the resident memory after 20, 200, 600 and 1,000 cycles and the growth after the first 20; asserts
# nothing.
#   bench/soak_rss.sh [BUILD_DIR [CYCLES]]   (default: build, 1,000 cycles; it builds what it needs)
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${1:-$root/build}
cycles=${2:-1000}
"$root/tools/lib/setup.sh" bench || exit 1
"$root/tools/lib/cmake-build.sh" "$root" "$build" quorvane bench_soak_x11 >/dev/null || exit 1
build=$(realpath "$build")
. "$root/tests/e2e/harness.sh"

e2e_start_display 1024x768
e2e_start_app "$build/quorvane" ALSA_CONFIG_PATH="$(e2e_null_sound_config)"
e2e_wait_windows Quorvane 1 30 || e2e_fail "the start window did not show"
program_pid=$(pgrep -n -P "$E2E_APP_PID")
[ -n "$program_pid" ] || e2e_fail "the program's process was not found"

"$build/bench/bench_soak_x11" "$program_pid" "$cycles" | tee "$E2E_TMP/soak.out"
[ "${PIPESTATUS[0]}" -eq 0 ] || e2e_fail "the soak stopped early"
awk '/after +20 cycles/ { first = $(NF - 1) } /after/ { last = $(NF - 1) }
     END { if (first) printf "Growth after the first 20 cycles: %d kB\n", last - first }' "$E2E_TMP/soak.out"
