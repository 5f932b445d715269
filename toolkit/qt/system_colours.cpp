/*
 * Builds the fixed palette the application is drawn in, from a table of enabled and disabled
 * colours for each role, and provides helpers that read the button colours from the running
 * application's palette and turn stored colours into QColors, with a fallback for the system
 * default.
 */
#include "toolkit/qt/system_colours.h"

#include <QApplication>
#include <iterator>

namespace toolkit::qt {

namespace {

// One palette role with its colour when enabled and when disabled, as ARGB words.
struct RoleColours {
    QPalette::ColorRole role;
    QRgb enabled; // active and inactive windows alike
    QRgb disabled;
};

// Qt's own light palette, the one the program is drawn in on a desktop without a colour scheme.
constexpr RoleColours ClassicColours[] = {
    {QPalette::WindowText, 0xff000000, 0xffbebebe},
    {QPalette::Button, 0xffefefef, 0xffefefef},
    {QPalette::Light, 0xffffffff, 0xffffffff},
    {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},
    {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text, 0xff000000, 0xffbebebe},
    {QPalette::BrightText, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xff000000, 0xffbebebe},
    {QPalette::Base, 0xffffffff, 0xffefefef},
    {QPalette::Window, 0xffefefef, 0xffefefef},
    {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
    {QPalette::Highlight, 0xff308cc6, 0xff919191},
    {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0000ff, 0xff0000ff},
    {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
    {QPalette::NoRole, 0xff000000, 0xff000000},
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
    {QPalette::ToolTipText, 0xff000000, 0xff000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000},
};
// A role left out would take the desktop's colour.
static_assert(std::size(ClassicColours) == QPalette::NColorRoles);

} // namespace

// Active and Inactive get the same colour, so a window looks alike whether or not it has focus;
// only Disabled differs.
QPalette classicPalette() {
    QPalette palette;
    for (const RoleColours& entry : ClassicColours) {
        const QColor enabled = QColor::fromRgba(entry.enabled);
        palette.setColor(QPalette::Active, entry.role, enabled);
        palette.setColor(QPalette::Inactive, entry.role, enabled);
        palette.setColor(QPalette::Disabled, entry.role, QColor::fromRgba(entry.disabled));
    }
    return palette;
}

// Reads the application's palette at each call, so it follows whatever palette was last set on the
// application.
QColor buttonFace() {
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}
QColor buttonText() {
    return QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
}

QColor toQColor(forms::Colour colour) {
    const forms::Rgb rgb = forms::toRgb(colour);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// The system default takes the fallback; any other colour gives its own RGB, fully opaque.
QColor colourOr(forms::Colour colour, const QColor& fallback) {
    return forms::isSystemDefault(colour) ? fallback : toQColor(colour);
}

} // namespace toolkit::qt
