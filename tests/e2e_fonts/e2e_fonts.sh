#!/bin/bash
# The real program under Xvfb and openbox draws its texts with the fonts fontconfig offers under the
# user's own configuration: a user's fonts.conf that puts another face in place of the one the windows
# ask for, or the old ~/.fonts.conf that turns smoothing off, changes what both windows show; a main
# configuration file fontconfig cannot read leaves both windows drawn with fontconfig's fallback, as
# without it.
. "$(dirname "$0")/../e2e/harness.sh"
program=${1:?usage: e2e_fonts.sh PROGRAM}

# Only the variables each run names reach fontconfig; the fonts' cache is the test's own, and the
# click sound goes to ALSA's null device.
unset XDG_CONFIG_HOME XDG_DATA_HOME FONTCONFIG_FILE FONTCONFIG_PATH
export XDG_CACHE_HOME=$E2E_TMP/xdg-cache
ALSA_CONFIG_PATH=$(e2e_null_sound_config)
export ALSA_CONFIG_PATH

# The system's configuration with a cache folder of the test's own, found through FONTCONFIG_PATH as
# /etc/fonts/fonts.conf is found without it; the system's conf.d brings in the user's files.
mkdir -p "$E2E_TMP/system"
cat >"$E2E_TMP/system/fonts.conf" <<CONF
<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <cachedir>$E2E_TMP/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF

# home NAME [FILE CONTENT]: a home folder, with one configuration file of the user's in it.
home() {
    mkdir -p "$E2E_TMP/$1"
    if [ $# -gt 1 ]; then
        mkdir -p "$(dirname "$E2E_TMP/$1/$2")"
        printf '<?xml version="1.0"?>\n<fontconfig>\n%s\n</fontconfig>\n' "$3" >"$E2E_TMP/$1/$2"
    fi
    echo "$E2E_TMP/$1"
}

# Parts of the windows with text and without an edit box, whose caret may blink: the start window's
# heading; the options window's check boxes, radio buttons and login button.
StartText=(0 0 377 100)
OptionsText=(0 130 404 260)

e2e_start_display 1024x768
read -r screen_w screen_h < <(e2e_screen_size)
# Both windows open centred; until the window manager has framed and placed one, it may still move.
placed() {
    local x y w h
    e2e_frame_known "$1" || return 1
    read -r x y w h < <(e2e_frame "$1")
    [ "$x" -eq $(( (screen_w - w) / 2 )) ] && [ "$y" -eq $(( (screen_h - h) / 2 )) ]
}

# shoot_text NAME ID X Y W H: the settled screenshot NAME.png of that part of the window's client area.
shoot_text() {
    local cx cy cw ch
    e2e_wait_for 5 placed "$2" || e2e_fail "$1: the window was not placed: $(e2e_frame "$2")"
    read -r cx cy cw ch < <(e2e_client "$2")
    e2e_settled_shot "$E2E_TMP/$1.png" $(( cx + $3 )) $(( cy + $4 )) "$5" "$6" || e2e_fail "$1: never finished painting"
}

# shoot RUN ENV=VALUE...: starts the program in that environment, opens the options window through the
# start button and leaves RUN-start.png and RUN-options.png.
shoot() {
    local run=$1 start options x y w h
    shift
    e2e_start_app "$program" "$@"
    e2e_wait_windows Quorvane 1 30 || e2e_fail "$run: no start window"
    start=$(e2e_windows Quorvane)
    shoot_text "$run-start" "$start" "${StartText[@]}"
    read -r x y w h < <(e2e_client "$start")
    xdotool mousemove $(( x + 143 + 44 )) $(( y + 248 + 16 )) click 1
    e2e_wait_windows Quorvane 2 || e2e_fail "$run: the start button opened no options window"
    options=$(e2e_windows Quorvane | grep -v "^$start\$")
    shoot_text "$run-options" "$options" "${OptionsText[@]}"
    e2e_stop_app
}

same() { compare -metric AE "$E2E_TMP/$1.png" "$E2E_TMP/$2.png" null: >/dev/null 2>&1; }
expect_same() { same "$1-$3" "$2-$3" || e2e_fail "$4: the $3 window's text differs from the run without it"; }
expect_changed() { ! same "$1-$3" "$2-$3" || e2e_fail "$4: the $3 window's text is drawn as without it"; }

shoot plain HOME="$(home plain)" FONTCONFIG_PATH="$E2E_TMP/system"

# The user's fonts.conf hides the face the windows ask for and offers AR PL UKai CN in its place.
shoot other_face FONTCONFIG_PATH="$E2E_TMP/system" HOME="$(home other_face .config/fontconfig/fonts.conf '
  <selectfont><rejectfont><pattern>
    <patelt name="family"><string>WenQuanYi Micro Hei</string></patelt>
  </pattern></rejectfont></selectfont>
  <alias><family>WenQuanYi Micro Hei</family><prefer><family>AR PL UKai CN</family></prefer></alias>')"
for window in start options; do
    expect_changed other_face plain "$window" "another face in the user's fonts.conf"
done

# The old ~/.fonts.conf, read after everything else, turns smoothing off for every face.
shoot unsmoothed FONTCONFIG_PATH="$E2E_TMP/system" HOME="$(home unsmoothed .fonts.conf '
  <match target="font"><edit name="antialias" mode="assign"><bool>false</bool></edit></match>')"
for window in start options; do
    expect_changed unsmoothed plain "$window" "no smoothing in ~/.fonts.conf"
done
# Unsmoothed text has no shades between the ink and the face of the controls.
[ "$(convert "$E2E_TMP/unsmoothed-options.png" -format %k info:)" -lt \
    "$(convert "$E2E_TMP/plain-options.png" -format %k info:)" ] ||
    e2e_fail "no smoothing in ~/.fonts.conf: the options window's text keeps its shades"

# A main file fontconfig cannot read: fontconfig says so and falls back to its built-in configuration,
# which also takes in the system's conf.d and so draws as before.
printf '<fontconfig><dir>/usr/share/fonts</dir>\n' >"$E2E_TMP/broken.conf"
shoot broken HOME="$(home broken)" FONTCONFIG_FILE="$E2E_TMP/broken.conf"
for window in start options; do
    expect_same broken plain "$window" "an unreadable main file"
done
grep -q "broken.conf" "$E2E_TMP/app.err" || e2e_fail "fontconfig did not report the unreadable main file"
echo "fonts under the user's configuration end to end: passed"
