#!/bin/bash
# The in-process Wayland test (test_wayland) against a real weston.
. "$(dirname "$0")/../e2e/harness.sh"
. "$(dirname "$0")/weston.sh"
test_program=${2:?usage: inprocess.sh PROGRAM TEST_PROGRAM}

wl_start_weston
# The headless weston has no seat, which Qt's Wayland text input does not expect: typing goes through
# Qt's compose input context instead.
QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose "$test_program" || e2e_fail "test_wayland failed"
