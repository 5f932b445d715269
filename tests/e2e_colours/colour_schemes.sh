#!/bin/bash
# The real program under Xvfb and openbox, started under desktops' dark and high-contrast colour schemes
# (GNOME's dark theme through Qt's GTK theme, KDE's Breeze Dark colours, qt6ct's dark scheme, a black
# high-contrast scheme) and the plain desktop: on screenshots of both windows, every text reads at
# 4.5:1 or more against what lies behind it, and no group frame melts into the form.
# With a second argument, the screenshots are kept in that folder.
. "$(dirname "$0")/../e2e/harness.sh"
program=${1:?usage: colour_schemes.sh PROGRAM [SHOT_FOLDER]}
keep=${2:-}
contrast=$(dirname "$0")/contrast.py

# Each scheme's configuration lives in a private folder, so that the machine's own never counts.
write_kde_dark() {
    cat >"$1/kdeglobals" <<'EOF'
[General]
ColorScheme=BreezeDark

[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241

[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=239,240,241

[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241

[Colors:View]
BackgroundNormal=35,38,41
ForegroundNormal=239,240,241

[Colors:Window]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
EOF
}

write_qt6ct() {
    mkdir -p "$1/qt6ct"
    printf '[Appearance]\ncustom_palette=true\ncolor_scheme_path=%s\n' "$2" >"$1/qt6ct/qt6ct.conf"
}

# White text and lines on black, as a black high-contrast scheme has them, in qt6ct's order of roles:
# window text, button, light, midlight, dark, mid, text, bright text, button text, base, window, shadow,
# highlight, highlighted text, link, visited link, alternate base, none, tool tip base and text,
# placeholder text.
write_high_contrast() {
    local colours='#ffffffff, #ff000000, #ffffffff, #ffffffff, #ffffffff, #ff808080, #ffffffff, #ffffff00,'
    colours+=' #ffffffff, #ff000000, #ff000000, #ffffffff, #ff1aebff, #ff000000, #ffffff00, #ff00ff00,'
    colours+=' #ff000000, #ff000000, #ff000000, #ffffffff, #ff808080'
    printf '[ColorScheme]\nactive_colors=%s\ndisabled_colors=%s\ninactive_colors=%s\n' \
        "$colours" "$colours" "$colours" >"$1/high-contrast.conf"
    write_qt6ct "$1" "$1/high-contrast.conf"
}

# scheme_env SCHEME: env(1) options that start the program on a desktop with that colour scheme.
scheme_env() {
    local config=$E2E_TMP/config-$1
    mkdir -p "$config"
    echo "-u QT_QPA_PLATFORMTHEME -u XDG_CURRENT_DESKTOP -u GTK_THEME XDG_CONFIG_HOME=$config"
    case $1 in
    plain) ;;
    gtk-dark) echo "XDG_CURRENT_DESKTOP=GNOME GTK_THEME=Adwaita:dark" ;;
    kde-dark) write_kde_dark "$config" && echo "XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5" ;;
    qt6ct-dark) write_qt6ct "$config" /usr/share/qt6ct/colors/darker.conf && echo "QT_QPA_PLATFORMTHEME=qt6ct" ;;
    high-contrast) write_high_contrast "$config" && echo "QT_QPA_PLATFORMTHEME=qt6ct" ;;
    esac
}

# Where each text lies in its window's client area. A check box's or radio button's text starts right of
# its box; an edit box's typed text lies inside its border, a button's caption inside its bevel; the
# heading is measured where it is inside the window.
start_texts=(
    heading=text:40,12,333,56
    start_button_caption=text:147,252,80,24
)
options_texts=(
    标签3=text:43,25,63,24
    标签5=text:86,48,256,24
    选择框1=text:50,136,118,24
    选择框2=text:257,155,62,24
    选择框3=text:263,196,62,24
    选择框4=text:263,230,62,24
    选择框5=text:263,271,62,24
    选择框6=text:50,94,78,24
    单选框1=text:73,176,62,24
    单选框2=text:73,232,62,24
    单选框3=text:73,260,62,24
    单选框4=text:73,204,62,24
    单选框5=text:73,289,101,24
    单选框6=text:73,317,111,24
    编辑框1=text:114,27,100,16
    编辑框2=text:138,98,228,16
    按钮2=text:240,332,100,24
    # The left edge of each group frame, with the form on both sides of it.
    分组框1=part:19,200,10,20
    分组框2=part:19,30,10,20
    分组框3=part:211,200,10,20
    分组框4=part:19,95,10,20
)

shot_client() {
    local x y w h
    read -r x y w h < <(e2e_client "$1")
    import -window root -crop "${w}x${h}+${x}+${y}" +repage -depth 8 "$2"
}

# readable WINDOW SHOT RECTANGLES...: takes a screenshot of the window and measures it.
readable() {
    local window=$1 shot=$2
    shift 2
    shot_client "$window" "$shot" && python3 "$contrast" "$shot" 4.5 1.5 "$@" >"$shot.txt"
}

click() {
    local x y w h
    read -r x y w h < <(e2e_client "$1")
    xdotool mousemove $(( x + $2 )) $(( y + $3 )) click 1
}

# measure SCHEME WINDOW NAME RECTANGLES...: prints the window's figures; one that falls short is noted.
# A window is measured once it has been painted: until then, and while it falls short, again.
shortfalls=()
measure() {
    local scheme=$1 window=$2 name=$3 shot=$E2E_TMP/$1-$3.ppm
    shift 3
    e2e_wait_for 5 readable "$window" "$shot" "$@" || shortfalls+=("$scheme, $name window")
    cat "$shot.txt"
    [ -z "$keep" ] || convert "$shot" "$keep/$scheme-$name.png"
}

# check_scheme SCHEME: starts the program under the scheme, measures the start window with the button in
# its normal look, opens the options window, types into both edit boxes and measures the form.
check_scheme() {
    local scheme=$1 start options
    # shellcheck disable=SC2046 # one env(1) option a word
    e2e_start_app "$program" $(scheme_env "$scheme")
    e2e_wait_windows Quorvane 1 30 || e2e_fail "$scheme: no start window"
    start=$(e2e_windows Quorvane)
    e2e_wait_for 5 e2e_frame_known "$start" || e2e_fail "$scheme: the start window got no frame"
    xdotool mousemove 0 0
    measure "$scheme" "$start" start "${start_texts[@]}"

    click "$start" $(( 143 + 44 )) $(( 248 + 16 ))
    e2e_wait_windows Quorvane 2 || e2e_fail "$scheme: the start button opened no options window"
    options=$(e2e_windows Quorvane | grep -v "^$start\$")
    e2e_wait_for 5 e2e_frame_known "$options" || e2e_fail "$scheme: the options window got no frame"
    e2e_activate "$options" || e2e_fail "$scheme: the options window is not active"
    click "$options" 160 35
    xdotool type --delay 20 abc123
    click "$options" 250 106
    xdotool type --delay 20 abc123
    xdotool mousemove 0 0
    measure "$scheme" "$options" options "${options_texts[@]}"
    e2e_stop_app
}

# Without the desktops' Qt themes, the dark schemes would not reach the program and prove nothing.
for package in qt6-gtk-platformtheme qt6ct; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        e2e_fail "$package is not installed (tools/lib/setup.sh tests installs it)"
done
e2e_start_display 1024x768
for scheme in plain gtk-dark kde-dark qt6ct-dark high-contrast; do
    echo "== $scheme"
    check_scheme "$scheme"
done
[ ${#shortfalls[@]} -eq 0 ] || e2e_fail "too little contrast in: $(IFS=';'; echo "${shortfalls[*]}")"
echo "colour schemes end to end: passed"
