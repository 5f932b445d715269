# tools/lib/wine-prefix.sh: the Wine that quorvane.exe wants, for tools/run-win32.sh and for the tests
# of the Windows build alike. Source it (bash), then
#   wine_use_prefix DIR  points Wine at the prefix DIR: 64-bit, quiet, with no .NET or HTML engine,
#                        which Wine would otherwise offer to install;
#   wine_make_prefix     makes that prefix anew: the faces the program asks for mapped to installed
#                        fonts with Chinese glyphs, Wine's own classic window frame, sound through ALSA;
#   wine_remove_server_folder  removes the folder of the prefix's Wine server socket once the server
#                        has ended;
#   wine_prefix_recipe   prints a digest of how the prefix is made, which changes when that does.
# Wine, its fonts (fonts-wine) and the two Chinese faces come from tools/lib/setup.sh.

WINE_PREFIX_FONT_TABLE=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/toolkit/font_substitutes.def

wine_use_prefix() {
    export WINEPREFIX=$1
    export WINEARCH=win64
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
}

wine_make_prefix() {
    rm -rf "$WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    wineboot --init >/dev/null 2>&1
    wineserver -w
    wine_import_settings
    wineserver -w
    # The caption's buttons are glyphs of Wine's Marlett (Debian's fonts-wine), which this Wine finds
    # only in the prefix's own fonts folder.
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
}

wine_prefix_recipe() {
    cat "${BASH_SOURCE[0]}" "$WINE_PREFIX_FONT_TABLE" | sha256sum | cut -d' ' -f1
}

# The Linux build's font table as Wine's font replacements: "requested"="installed", a line each.
wine_font_replacements() {
    sed -n 's/^FACE(\("[^"]*"\), \("[^"]*"\))$/\1=\2/p' "$WINE_PREFIX_FONT_TABLE"
}

# Decorated=N: Wine draws the classic frame itself, so the outer size is the program's own and the
# window manager adds nothing. The replacements give the faces the program asks for (the default GUI
# face, and KaiTi by both its names) glyphs for Chinese. regedit wants the file in UTF-16 for names
# outside ASCII.
wine_import_settings() {
    local reg=$WINEPREFIX/quorvane-settings.reg
    {
        cat <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Decorated"="N"

[HKEY_CURRENT_USER\Software\Wine\Drivers]
"Audio"="alsa"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
REG
        wine_font_replacements
    } | iconv -f UTF-8 -t UTF-16 >"$reg"
    wine regedit /S "$reg" >/dev/null 2>&1
    rm -f "$reg"
}

# Debian's Wine keeps its server's socket in a folder of its own under the temporary folder, named in
# the prefix's file "wineserver"; the folder outlives the server.
wine_remove_server_folder() {
    [ -s "$WINEPREFIX/wineserver" ] || return 0
    rm -rf "${TMPDIR:-/tmp}/$(cat "$WINEPREFIX/wineserver")" "$WINEPREFIX/wineserver"
}
