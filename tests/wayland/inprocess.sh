#!/bin/bash
# The in-process Wayland test (test_wayland) against a real weston.
. "$(dirname "$0")/../e2e/harness.sh"
. "$(dirname "$0")/weston.sh"
test_program=${2:?usage: inprocess.sh PROGRAM TEST_PROGRAM}

wl_start_weston
# Under the sanitizers, a leak report must reach the frames of Mesa's EGL driver to be told apart.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
# The headless weston has no seat, which Qt's Wayland text input does not expect: typing goes through
# Qt's compose input context instead.
QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose "$test_program" || e2e_fail "test_wayland failed"
