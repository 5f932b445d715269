#!/bin/bash
# The real program under Xvfb and openbox in a session with a session manager and without a D-Bus
# session bus: it never talks to the session manager (so it is never restarted at the next login),
# starts no bus daemon, and leaves its home and temporary folders as they were.
. "$(dirname "$0")/../e2e/harness.sh"
program=${1:?usage: side_effects.sh PROGRAM}

e2e_start_display 1024x768

# A session manager's socket that records every client that connects to it.
ice=$E2E_TMP/ice
python3 -c '
import socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(4)
while True:
    client, _ = server.accept()
    open(sys.argv[2], "a").write("connected\n")
    client.close()
' "$ice" "$E2E_TMP/ice-clients" &
E2E_EXTRA_PIDS+=("$!")
e2e_wait_for 5 test -S "$ice" || e2e_fail "the stand-in session manager did not start"

# Stand-ins for what a program could start, and empty folders it could write into.
mkdir -p "$E2E_TMP/bin" "$E2E_TMP/home" "$E2E_TMP/tmp"
mkdir -m 700 "$E2E_TMP/runtime"
for tool in dbus-launch dbus-daemon; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$tool" "$E2E_TMP/started" >"$E2E_TMP/bin/$tool"
    chmod +x "$E2E_TMP/bin/$tool"
done

e2e_start_app "$program" -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    PATH="$E2E_TMP/bin:$PATH" HOME="$E2E_TMP/home" TMPDIR="$E2E_TMP/tmp" XDG_RUNTIME_DIR="$E2E_TMP/runtime" \
    SESSION_MANAGER="local/$(hostname):$ice"
e2e_wait_windows Quorvane 1 || e2e_fail "no window titled Quorvane"
start=$(e2e_windows Quorvane)
e2e_activate "$start" || e2e_fail "start window not active"
xdotool key Escape
e2e_expect_eq "$(e2e_wait_exit)" 0 "exit code"

[ ! -s "$E2E_TMP/ice-clients" ] || e2e_fail "the program connected to the session manager"
[ ! -s "$E2E_TMP/started" ] || e2e_fail "the program started: $(cat "$E2E_TMP/started")"
for folder in home tmp runtime; do
    [ -z "$(ls -A "$E2E_TMP/$folder")" ] || e2e_fail "the program wrote into $folder: $(ls -A "$E2E_TMP/$folder")"
done
said=$(cat "$E2E_TMP/app.err" "$E2E_TMP/app.out")
[ -z "$said" ] || e2e_fail "the program wrote to the terminal: $said"
echo "no side effects end to end: passed"
