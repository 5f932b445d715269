# tools/lib/headless.sh: how tools/run.sh and tools/run-win32.sh show the program on a machine without a
# display. Source it (bash) once there is no display: it brings in the end-to-end harness
# (tests/e2e/harness.sh), which makes a temporary folder and stops what it started at the exit.
#   headless_run NAME SHOT COMMAND…  runs COMMAND under a private X server with a window manager, saves
#                                    a screenshot of the start window to SHOT, says where it is, closes
#                                    the window with Esc, stops the server and ends with the program's
#                                    exit code.

. "$(dirname "${BASH_SOURCE[0]}")/../../tests/e2e/harness.sh"

headless_run() {
    local name=$1 shot=$2 start code x y w h
    shift 2
    e2e_start_display 1024x768
    e2e_launch "$@"
    e2e_wait_for 30 headless_shown_or_ended || e2e_fail "the start window did not appear"
    if ! e2e_running; then
        code=$(e2e_wait_exit)
        echo "$name ended with exit code $code before showing a window."
        exit "$code"
    fi
    start=$(e2e_windows Quorvane)
    e2e_activate "$start" || e2e_fail "the start window did not become active"
    read -r x y w h < <(e2e_frame "$start")
    e2e_settled_shot "$shot" "$x" "$y" "$w" "$h" || e2e_fail "the start window did not finish painting"
    echo "No display here: $name ran under Xvfb. A screenshot of its start window is at $shot"
    xdotool key Escape
    code=$(e2e_wait_exit 20)
    echo "$name ended with exit code $code."
    exit "$code"
}

headless_shown_or_ended() { e2e_has_window_count Quorvane 1 || ! e2e_running; }
