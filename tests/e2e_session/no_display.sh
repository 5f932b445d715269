#!/bin/bash
# The real program where no window can be shown: no display named, an X display without a server, a
# Wayland display whose compositor is gone, and a platform the user named whose server does not answer;
# and memory that runs out in a library's initialiser, before the program's own code runs. Each time it
# says so in one line on standard error and ends with -1 (255), without aborting.
. "$(dirname "$0")/../e2e/harness.sh"
program=${1:?usage: no_display.sh PROGRAM THROWS_AT_LOAD}
throws_at_load=${2:?usage: no_display.sh PROGRAM THROWS_AT_LOAD}
cd "$E2E_TMP" || exit 1
ulimit -c unlimited

# A display number with no X server behind it.
dead_x=99
while [ -e "/tmp/.X11-unix/X$dead_x" ] || [ -e "/tmp/.X$dead_x-lock" ]; do dead_x=$(( dead_x + 1 )); done

# A Wayland socket left behind by a compositor that has ended.
runtime=$E2E_TMP/runtime
mkdir -m 700 "$runtime"
python3 -c 'import socket, sys; s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.close()' "$runtime/wayland-gone"

# expect_fatal WHAT LINE [ENV=VALUE...]
expect_fatal() {
    local what=$1 line=$2 code; shift 2
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" "$@" "$program" \
        >"$E2E_TMP/out" 2>"$E2E_TMP/err"
    code=$?
    e2e_expect_eq "$code" 255 "$what: exit code"
    e2e_expect_eq "$(cat "$E2E_TMP/err")" "$line" "$what: standard error"
    [ ! -s "$E2E_TMP/out" ] || e2e_fail "$what: wrote to standard output: $(cat "$E2E_TMP/out")"
    [ -z "$(find "$E2E_TMP" -maxdepth 1 -name 'core*')" ] || e2e_fail "$what: left a core file"
}

expect_fatal "no display" "Quorvane：没有可用的显示服务器：DISPLAY 和 WAYLAND_DISPLAY 都没有设置。"
expect_fatal "an X display without a server" "Quorvane：无法连接到显示服务器 \":$dead_x\"。" DISPLAY=":$dead_x"
expect_fatal "a Wayland display whose compositor is gone" "Quorvane：无法连接到显示服务器 \"wayland-gone\"。" \
    WAYLAND_DISPLAY=wayland-gone
expect_fatal "both gone" "Quorvane：无法连接到显示服务器 \":$dead_x\" 或 \"wayland-gone\"。" \
    DISPLAY=":$dead_x" WAYLAND_DISPLAY=wayland-gone
expect_fatal "X named by the user, without a server" "Quorvane：无法连接到显示服务器 \":$dead_x\"。" \
    QT_QPA_PLATFORM=xcb DISPLAY=":$dead_x"
expect_fatal "a platform that does not exist" \
    "Quorvane：图形界面无法启动：无法初始化显示平台（平台不存在、显示服务器已不可用或内存不足）。" \
    QT_QPA_PLATFORM=no-such-platform
# A sanitizer's runtime insists on being the first library loaded.
sanitizer=$(ldd "$program" | awk '/libasan/ { print $3 }')
expect_fatal "no memory in a library's initialiser" "Quorvane：内存不足，程序无法继续运行。" \
    LD_PRELOAD="${sanitizer:+$sanitizer:}$throws_at_load"
echo "no display end to end: passed"
