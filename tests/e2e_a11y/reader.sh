#!/bin/bash
# The real program under Xvfb and openbox with accessibility switched on as a screen reader switches
# it on: a private session bus, the accessibility bus that at-spi2-core's launcher starts on it, and
# the status flags a reader sets before the program starts. reader.py then reads both windows through
# Debian's pyatspi and drives them with the reader's own actions and real keys.
. "$(dirname "$0")/../e2e/harness.sh"
program=${1:?usage: reader.sh PROGRAM}

# a11y_switch_on FLAG: sets one of the accessibility status flags on the session bus to true.
a11y_switch_on() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status "string:$1" variant:boolean:true >/dev/null
}

e2e_start_display 1024x768

# Never the machine's own session: a bus of this test's, with its socket in the test's folder, that
# starts services from Debian's own folder only.
export XDG_RUNTIME_DIR=$E2E_TMP/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export DBUS_SESSION_BUS_ADDRESS=unix:path=$E2E_TMP/session-bus
cat >"$E2E_TMP/session-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>$DBUS_SESSION_BUS_ADDRESS</listen>
  <auth>EXTERNAL</auth>
  <servicedir>/usr/share/dbus-1/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$E2E_TMP/session-bus.conf" --fork --print-pid=3 3>"$E2E_TMP/session-bus.pid" ||
    e2e_fail "no session bus could be started"
# The accessibility bus, its launcher and the registry end with the session bus they came from.
E2E_EXTRA_PIDS+=("$(cat "$E2E_TMP/session-bus.pid")")
# Asking the bus launcher for the status starts it; a reader switches on both flags.
e2e_wait_for 20 a11y_switch_on IsEnabled || e2e_fail "the accessibility bus launcher does not answer"
a11y_switch_on ScreenReaderEnabled || e2e_fail "ScreenReaderEnabled could not be set"

e2e_start_app "$program"
e2e_wait_windows Quorvane 1 || e2e_fail "no start window"
/usr/bin/python3 "$(dirname "$0")/reader.py" || e2e_fail "the reader's checks failed"
e2e_running || e2e_fail "the program ended during the reader's checks"

# Windows that a reader has looked into close as any others do, and the program ends well.
xdotool key Escape
e2e_wait_windows Quorvane 1 || e2e_fail "Esc did not close the options window"
e2e_activate "$(e2e_windows Quorvane)" || e2e_fail "the start window is not active"
xdotool key Escape
e2e_expect_eq "$(e2e_wait_exit 30)" 0 "exit code after closing both windows"
echo "accessibility under AT-SPI: passed"
