/*
 * Decides which colours a control takes and paints its background. Stored colours are resolved
 * against the button face and compared with what the control would inherit from its group box or
 * the application. They are set as a palette only when they differ or the control is disabled.
 * OwnBackground reads the window's rule once at construction.
 */
#include "toolkit/qt/control_colours.h"

#include "toolkit/qt/fonts.h"
#include "toolkit/qt/system_colours.h"
#include "toolkit/qt/window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace toolkit::qt {

namespace {

struct Colours {
    QColor background;
    QColor text;
    // Defaulted equality lets takeColours compare resolved and inherited colours in one step.
    friend bool operator==(const Colours&, const Colours&) = default;
};

Colours resolved(forms::Colour background, forms::Colour text) {
    // Only the background falls back to the button face; the stored text colour is taken as it is.
    return {colourOr(background, buttonFace()), toQColor(text)};
}

// What a control shows without colours of its own: a group box's (which set its palette, or inherited
// the same colours), else the application's.
Colours inheritedColours(const forms::WindowDescription& window, std::size_t unit) {
    if (const std::optional<std::size_t> container = window.containerOf(unit))
        if (const auto* group = forms::settingsOf<forms::GroupBoxSettings>(window.units[*container]))
            return resolved(group->background_colour, group->text_colour);
    const QPalette& application = QApplication::palette();
    return {application.color(QPalette::Active, QPalette::Window),
            application.color(QPalette::Active, QPalette::WindowText)};
}

} // namespace

int groupLineHeight(const forms::UnitDescription& group) {
    const auto* s = forms::settingsOf<forms::GroupBoxSettings>(group);
    // A unit that is not a group box is measured with the default GUI font.
    return QFontMetrics(s ? fontFor(s->font) : defaultGuiFont()).height();
}

void takeColours(QWidget& widget, const Window& window, std::size_t unit, forms::Colour background,
                 forms::Colour text) {
    const forms::UnitDescription& u = window.unit(unit);
    const Colours own = resolved(background, text);
    // For example, a control in a group box with the same stored colours gets no palette and
    // follows the group's; disabled, it gets one anyway.
    if (u.disabled || own != inheritedColours(window.description(), unit)) {
        QPalette p = widget.palette();
        p.setColor(QPalette::Window, own.background);
        p.setColor(QPalette::WindowText, own.text);
        widget.setPalette(p);
    }
}

OwnBackground::OwnBackground(Window& window, std::size_t unit)
    : m_painted(window.paintsOwnBackground(unit)) {}

void OwnBackground::paint(QPainter& painter, const QWidget& widget) const {
    if (m_painted)
        painter.fillRect(widget.rect(), widget.palette().color(QPalette::Window));
}

} // namespace toolkit::qt
