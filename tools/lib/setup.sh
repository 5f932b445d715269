#!/bin/bash
# tools/lib/setup.sh [program|win32|package|wine|bench|tests]: installs, from Debian 12's packages, whatever is
# missing of
#   program  what building and starting the program needs (the default);
#   win32    what the Windows build needs: the mingw-w64 cross compiler, zlib for it, dpkg-dev to
#            unpack Debian's source packages of libjpeg-turbo and libpng;
#   package  what building the program's Debian package needs, besides the program's own;
#   wine     what starting the Windows build under Wine needs, besides the program's own (the fonts,
#            the private X server): Wine, and Wine's own fonts for the classic frame;
#   bench    what the benchmarks need besides the program's own: valgrind, GNU time, XTEST;
#   tests    all of that and everything any test needs, so that no test ever installs anything.
set -eu

program=(
    cmake g++ make pkg-config git ca-certificates
    qt6-base-dev libgl-dev libxcb1-dev
    libjpeg62-turbo-dev libpng-dev zlib1g-dev libasound2-dev libfontconfig-dev
    fonts-wqy-microhei fonts-arphic-ukai
    # A private X server and window manager for a machine without a display, and its screenshot.
    xvfb xauth openbox xdotool x11-utils imagemagick
)
win32=(
    cmake make g++-mingw-w64-x86-64-win32 binutils-mingw-w64-x86-64 libz-mingw-w64-dev dpkg-dev
)
package=(
    # CPack's DEB generator: dpkg-shlibdeps and dpkg-buildflags, file(1) to find the executables;
    # lintian to check the package, and the validators of the desktop entry and of the metainfo.
    dpkg-dev file lintian desktop-file-utils appstream
)
wine=(
    wine wine64 fonts-wine
)
bench=(
    # The benchmarks (bench/): instruction counts, peak memory, real input for the soak.
    valgrind time libxtst-dev
    # A GTK desktop's start-up: Qt's theme for GTK desktops, which Debian's Qt recommends.
    qt6-gtk-platformtheme
)
tests=(
    wmctrl
    # Several monitors on one private X server (xrandr --setmonitor).
    x11-xserver-utils
    # The fuzzers: clang with libFuzzer and the sanitizer runtimes.
    clang libclang-rt-14-dev
    # The Windows build's tests: pefile reads the executable's headers and resources.
    python3 python3-pefile
    # Wayland sessions: a compositor with a headless backend, its X server, Qt's Wayland platform.
    weston xwayland qt6-wayland
    # Desktops' colour schemes the program must stay readable under: qt6ct's (and GTK desktops', whose
    # Qt theme the benchmarks install).
    qt6ct
    # The accessibility test: a private session bus, the accessibility bus and a reader's library.
    dbus at-spi2-core python3-pyatspi
)

case ${1:-program} in
program) wanted=("${program[@]}") ;;
win32) wanted=("${win32[@]}") ;;
package) wanted=("${program[@]}" "${package[@]}") ;;
wine) wanted=("${program[@]}" "${wine[@]}") ;;
bench) wanted=("${program[@]}" "${bench[@]}") ;;
tests) wanted=("${program[@]}" "${win32[@]}" "${package[@]}" "${wine[@]}" "${bench[@]}" "${tests[@]}") ;;
*) echo "usage: $0 [program|win32|package|wine|bench|tests]" >&2; exit 2 ;;
esac

exec "$(dirname "$0")/install-packages.sh" "${wanted[@]}"
