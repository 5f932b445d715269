#!/bin/bash
# tools/lib/prove-installed.sh DEB: on a brand-new Debian 12, as root (tools/prove-package.sh runs it
# there): apt installs the package and everything it depends on; then, with the tools of this check
# installed only afterwards, quorvane starts from PATH and from its desktop entry's Exec under Xvfb and
# openbox, shows its start window centred, and ends with 0 on Esc.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
deb=${1:?usage: prove-installed.sh PATH/quorvane_VERSION_amd64.deb}
case $deb in /* | ./*) ;; *) deb=./$deb ;; esac # apt takes a path, not a name

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
before=$(dpkg-query -W -f='${Package}\n' | wc -l)
apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
echo "apt installed quorvane and $(( $(dpkg-query -W -f='${Package}\n' | wc -l) - before - 1 )) packages it needs"

# What the package alone brought must be enough for the program to load: no library missing.
program=$(command -v quorvane) || { echo "FAIL: no quorvane on PATH" >&2; exit 1; }
if LD_TRACE_LOADED_OBJECTS=1 "$program" | grep 'not found'; then
    echo "FAIL: $program lacks libraries" >&2
    exit 1
fi
desktop=$(dpkg -L quorvane | grep '^/usr/share/applications/.*\.desktop$')
icon=$(sed -n 's/^Icon=//p' "$desktop")
dpkg -L quorvane | grep -qx "/usr/share/icons/hicolor/32x32/apps/$icon.png" || {
    echo "FAIL: the desktop entry's icon $icon is not in the package" >&2
    exit 1
}

bash "$root/tools/lib/install-packages.sh" xvfb xauth openbox xdotool x11-utils imagemagick
. "$root/tests/e2e/harness.sh"
e2e_start_display 1024x768
read -r screen_w screen_h < <(e2e_screen_size)
centred="$(( (screen_w - 379) / 2 )) $(( (screen_h - 350) / 2 )) 379 350"

# start_and_close HOW COMMAND...: the start window shows centred and Esc ends the program with 0.
start_and_close() {
    local how=$1 id; shift
    e2e_launch "$@"
    e2e_wait_windows Quorvane 1 || e2e_fail "$how: no window titled Quorvane"
    id=$(e2e_windows Quorvane)
    e2e_wait_for 5 bash -c "[ \"\$(xprop -id $id _NET_FRAME_EXTENTS)\" != '' ]"
    e2e_expect_eq "$(e2e_frame "$id")" "$centred" "$how: the start window's frame"
    e2e_activate "$id" || e2e_fail "$how: the start window is not active"
    xdotool key Escape
    e2e_expect_eq "$(e2e_wait_exit)" 0 "$how: the exit code after Esc"
    echo "$how: the start window showed centred at $centred; Esc ended quorvane with 0"
}

start_and_close "quorvane from PATH" quorvane
read -r -a exec_line < <(sed -n 's/^Exec=//p' "$desktop")
start_and_close "the desktop entry's Exec (${exec_line[*]})" "${exec_line[@]}"
