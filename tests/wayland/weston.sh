# Helpers for the tests under a real Wayland compositor: Debian's weston on its headless backend, drawn
# in memory (pixman) so that its screenshooter works, in a runtime folder of the test's own. Source after
# tests/e2e/harness.sh (bash).

# wl_start_weston [--xwayland]: starts weston and exports WAYLAND_DISPLAY (and, with --xwayland, DISPLAY
# for the X server it starts on the first X connection); everything else of the session is unset.
wl_start_weston() {
    export XDG_RUNTIME_DIR=$E2E_TMP/runtime
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
    weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --idle-time=0 --debug \
        --socket=wayland-qv "$@" >"$E2E_TMP/weston.log" 2>&1 </dev/null &
    E2E_EXTRA_PIDS+=("$!")
    e2e_wait_for 15 test -S "$XDG_RUNTIME_DIR/wayland-qv" || e2e_fail "weston did not start: $(tail -n 5 "$E2E_TMP/weston.log")"
    export WAYLAND_DISPLAY=wayland-qv
    if [ "${1:-}" = --xwayland ]; then
        e2e_wait_for 15 grep -q 'xserver listening on display' "$E2E_TMP/weston.log" ||
            e2e_fail "weston's X server is not listening"
        DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$E2E_TMP/weston.log" | head -n 1)
        export DISPLAY
    fi
}

# wl_screenshot FILE: the compositor's whole output.
wl_screenshot() {
    local shot
    (cd "$E2E_TMP" && rm -f wayland-screenshot-*.png && weston-screenshooter >/dev/null 2>&1) || return 1
    shot=$(ls "$E2E_TMP"/wayland-screenshot-*.png 2>/dev/null | head -n 1)
    [ -n "$shot" ] && mv "$shot" "$1"
}

# wl_pixels_of FILE R G B: how many pixels of the picture have exactly that colour.
wl_pixels_of() {
    convert "$1" -fill black +opaque "rgb($2,$3,$4)" -fill white -opaque "rgb($2,$3,$4)" -format '%[fx:int(mean*w*h+0.5)]' info:
}
