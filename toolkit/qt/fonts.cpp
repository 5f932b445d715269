#include "toolkit/qt/fonts.h"

#include "forms/rules.h"

#include "toolkit/font_faces.h"
#include "toolkit/qt/text.h"
#include <algorithm>

namespace toolkit::qt {

namespace {

// Text of this size and larger is drawn unhinted; smaller text keeps the system's hinting.
constexpr int UnhintedPixelSize = 16;

// The font with every property decided: a widget's font takes from its container's font every property
// that it leaves unset, and a control's font is its own record's or the default GUI font, never partly
// its group box's. All text is drawn antialiased.
QFont decided(QFont font) {
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

} // namespace

QFont defaultGuiFont() {
    QFont font(QString::fromUtf8(DefaultGuiFace.data(), static_cast<qsizetype>(DefaultGuiFace.size())));
    font.setPixelSize(DefaultGuiPixelSize);
    return decided(font);
}

QFont fontFor(const forms::FontRecord& record) {
    const std::optional<forms::LogFont> logFont = forms::systemFont(record);
    if (!logFont)
        return defaultGuiFont();
    const QString requested = decodeGbk(forms::faceName(*logFont));
    const std::string face = installedFace(requested.toStdString());
    QFont font(QString::fromStdString(face));
    font.setPixelSize(pixelSizeForHeight(logFont->height));
    // Hinting large CJK text goes through FreeType's auto-hinter, which scans the whole character map of
    // each face at its first glyph and touches megabytes of the font files. At these sizes the strokes
    // are several pixels wide, and unhinted glyphs differ from hinted ones only in the smoothing of some
    // edge pixels. The auto-hinter sets a face up once, at its first hinted glyph: with all of the start
    // window's text this large, that glyph is the options window's 12 px text, and opening that window
    // pays for the set-up (about 6.5 million instructions, nearly a third of its cost), not the start-up.
    if (font.pixelSize() >= UnhintedPixelSize)
        font.setHintingPreference(QFont::PreferNoHinting);
    font.setWeight(
        static_cast<QFont::Weight>(std::clamp(logFont->weight == 0 ? 400 : logFont->weight, 100, 900)));
    font.setItalic(logFont->italic != 0);
    font.setUnderline(logFont->underline != 0);
    font.setStrikeOut(logFont->strike_out != 0);
    return decided(font);
}

namespace {

bool hasFontRecord(const forms::UnitDescription& unit) {
    return std::visit(
        [](const auto& s) {
            if constexpr (requires { s.font; })
                return forms::systemFont(s.font).has_value();
            else
                return false;
        },
        unit.settings);
}

} // namespace

bool inheritsTheDefaultFont(const forms::WindowDescription& window, std::size_t unit) {
    const forms::UnitDescription& u = window.units[unit];
    if (hasFontRecord(u))
        return false;
    const std::optional<std::size_t> container = window.containerOf(unit);
    return !container || !hasFontRecord(window.units[*container]);
}

} // namespace toolkit::qt
