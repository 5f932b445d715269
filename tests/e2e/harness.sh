# Shared helpers for the end-to-end tests: a private X server with a window manager, the real program
# started on it, and real input through xdotool. Source it from a test script (bash).
set -u

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/qv-e2e.XXXXXX")
E2E_XVFB_PID=
E2E_WM_PID=
E2E_APP_PID=
E2E_EXTRA_PIDS=() # other servers a test starts, stopped with the rest

e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        import -display "$DISPLAY" -window root "$E2E_TMP/failure.png" 2>/dev/null && echo "screen at failure: $E2E_TMP/failure.png" >&2
    fi
    exit 1
}

# Stops everything the test started, the program first, and removes the test's temporary folder unless
# the test failed. Keeps the exit status of the script.
e2e_cleanup() {
    local status=$?
    set +e
    e2e_stop_app
    local pid
    for pid in "$E2E_WM_PID" "$E2E_XVFB_PID" "${E2E_EXTRA_PIDS[@]}"; do
        [ -z "$pid" ] || kill "$pid" 2>/dev/null
    done
    for pid in "$E2E_WM_PID" "$E2E_XVFB_PID" "${E2E_EXTRA_PIDS[@]}"; do
        [ -z "$pid" ] || wait "$pid" 2>/dev/null
    done
    E2E_EXTRA_PIDS=()
    E2E_WM_PID= E2E_XVFB_PID=
    if [ "$status" -eq 0 ]; then
        rm -rf "$E2E_TMP"
    else
        echo "the test's files are kept in $E2E_TMP" >&2
    fi
    return "$status"
}
trap e2e_cleanup EXIT

# e2e_stop_app: ends the program if it still runs, and the shell that waits for it.
e2e_stop_app() {
    local pid=
    [ ! -s "$E2E_TMP/app.pid" ] || pid=$(cat "$E2E_TMP/app.pid")
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    [ -z "$E2E_APP_PID" ] || wait "$E2E_APP_PID" 2>/dev/null || true
    E2E_APP_PID=
    rm -f "$E2E_TMP/app.pid"
}

# How much longer than on an idle machine every wait may take: a loaded two-core machine starts a
# program, or maps a window, several times slower. A real hang still fails, only later.
E2E_PATIENCE=${E2E_PATIENCE:-4}

# e2e_wait_for SECONDS COMMAND...: retries COMMAND every 0.1 s until it succeeds or time runs out
# (SECONDS on an idle machine, times E2E_PATIENCE).
e2e_wait_for() {
    local limit=$(( $1 * 10 * E2E_PATIENCE )); shift
    local i
    for (( i = 0; i < limit; i++ )); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# e2e_start_display [WIDTHxHEIGHT]: Xvfb on a free display number, then openbox on it. The server
# picks the number itself and writes it to a file, so that tests started at the same time in other
# processes never share a display; -noreset keeps it from resetting, and refusing connections for a
# moment, whenever its last client (xdpyinfo, say) disconnects.
e2e_start_display() {
    local size=${1:-1024x768}
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    e2e_wait_for 10 grep -q '^[0-9]' "$E2E_TMP/display" || e2e_fail "no X server could be started"
    export DISPLAY=":$(head -n 1 "$E2E_TMP/display")"
    e2e_wait_for 10 xdpyinfo || e2e_fail "the X server on $DISPLAY does not answer"
    # Under heavy load openbox now and then fails to open a display that has just come up; try again.
    local attempt
    for attempt in 1 2 3; do
        openbox >"$E2E_TMP/openbox.log" 2>&1 &
        E2E_WM_PID=$!
        e2e_wait_for 10 e2e_wm_running && return 0
        kill "$E2E_WM_PID" 2>/dev/null
        E2E_WM_PID=
    done
    e2e_fail "openbox did not start"
}

e2e_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# e2e_start_app PROGRAM [ENV=VALUE | -u NAME ...]: starts the program in the background, in the
# environment that env(1) makes of the options.
e2e_start_app() {
    local program=$1; shift
    e2e_launch env "$@" "$program"
}

# e2e_launch COMMAND...: starts COMMAND in the background. A shell waits for it and keeps its exit code;
# the command's own process id is kept too, so that it can be stopped.
e2e_launch() {
    e2e_stop_app
    rm -f "$E2E_TMP/app.rc" # the code of a program started earlier in the same test
    (
        "$@" >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
        echo $! >"$E2E_TMP/app.pid"
        code=0
        wait $! || code=$? # also under set -e, as tools/run.sh runs
        echo "$code" >"$E2E_TMP/app.rc"
    ) &
    E2E_APP_PID=$!
}

# e2e_windows TITLE: the ids of the mapped (viewable) client windows with exactly that title.
e2e_windows() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$id"
    done
}

e2e_window_count() { e2e_windows "$1" | wc -l; }

# e2e_wait_windows TITLE COUNT [SECONDS]
e2e_wait_windows() {
    local title=$1 count=$2 seconds=${3:-15}
    e2e_wait_for "$seconds" e2e_has_window_count "$title" "$count"
}
e2e_has_window_count() { [ "$(e2e_window_count "$1")" -eq "$2" ]; }

# e2e_null_sound_config: writes an ALSA configuration whose default device is the null one, and prints
# its path: a program given it as ALSA_CONFIG_PATH plays its sounds into nothing, whatever the
# machine's own sound set-up.
e2e_null_sound_config() {
    printf 'pcm.!default {\n    type null\n}\n' >"$E2E_TMP/alsa.conf"
    echo "$E2E_TMP/alsa.conf"
}

# e2e_frame ID: "X Y WIDTH HEIGHT" of the frame the window manager draws around the client window.
e2e_frame() {
    local id=$1 info x y w h l r t b
    info=$(xwininfo -id "$id")
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    w=$(awk '/^  Width/ {print $2}' <<<"$info")
    h=$(awk '/^  Height/ {print $2}' <<<"$info")
    read -r l r t b < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo "$(( x - l )) $(( y - t )) $(( w + l + r )) $(( h + t + b ))"
}

# e2e_frame_known ID: whether the window manager has told the window its frame.
e2e_frame_known() { [ -n "$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep '=')" ]; }

# e2e_frame_is ID "X Y WIDTH HEIGHT": whether the window's frame lies there.
e2e_frame_is() { [ "$(e2e_frame "$1")" = "$2" ]; }

# e2e_client ID: "X Y WIDTH HEIGHT" of the client area on the screen.
e2e_client() {
    local info
    info=$(xwininfo -id "$1")
    echo "$(awk '/Absolute upper-left X/ {print $4}' <<<"$info") $(awk '/Absolute upper-left Y/ {print $4}' <<<"$info") \
$(awk '/^  Width/ {print $2}' <<<"$info") $(awk '/^  Height/ {print $2}' <<<"$info")"
}

e2e_screen_size() { xdpyinfo | awk '/dimensions:/ {print $2}' | tr x ' '; }

# e2e_wait_exit [SECONDS]: waits for the program to end and prints its exit code.
e2e_wait_exit() {
    e2e_wait_for "${1:-15}" test -s "$E2E_TMP/app.rc" || e2e_fail "the program did not end"
    cat "$E2E_TMP/app.rc"
}

e2e_running() { [ ! -s "$E2E_TMP/app.rc" ]; }

# e2e_activate ID: makes the window active through the window manager and waits until it is.
e2e_activate() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1
    e2e_wait_for 5 e2e_is_active "$1"
}
e2e_is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# e2e_pixel X Y: the colour of one screen pixel as "R G B" (0..255).
e2e_pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n '2s/.*(\([0-9.]*\),\([0-9.]*\),\([0-9.]*\).*/\1 \2 \3/p' | awk '{printf "%d %d %d\n", $1, $2, $3}'
}

e2e_screenshot() { import -window root "$1"; }

# e2e_settled_shot FILE X Y W H: a screenshot of that part of the screen once it shows more than one
# colour and is the same in two screenshots running, which is when the program has finished painting
# it; fails when that does not come about in time.
e2e_settled_shot() {
    local out=$1 area="${4}x${5}+${2}+${3}" i
    rm -f "$out.before"
    for (( i = 0; i < 50 * E2E_PATIENCE; i++ )); do
        import -window root -crop "$area" +repage "$out" 2>/dev/null
        if [ -f "$out.before" ] && [ "$(convert "$out" -format %k info:)" -gt 1 ] &&
            compare -metric AE "$out" "$out.before" null: >/dev/null 2>&1; then
            rm -f "$out.before"
            return 0
        fi
        mv "$out" "$out.before"
    done
    return 1
}

e2e_expect_eq() { [ "$1" = "$2" ] || e2e_fail "$3: expected '$2', got '$1'"; }
