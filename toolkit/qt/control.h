#pragma once

#include "forms/kind.h"
#include "forms/settings.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/text.h"
#include "toolkit/qt/window.h"

#include <QWidget>
#include <cstddef>

namespace toolkit::qt {

// What every control kind does, whichever Qt widget it is made of: it keeps its window and its
// unit, takes its stored place, and takes the focus only if its kind can. Where its settings have
// them it takes its font (unless it inherits the same one) and, if the widget shows a text of its
// own, its text, decoded once here.
template <class QtWidget, class Settings> class Control : public QtWidget {
public:
    std::size_t unit() const { return m_unit; }

protected:
    Control(Window& window, std::size_t unit, QWidget* parent)
        : QtWidget(parent), m_window(window), m_unit(unit) {
        const forms::UnitDescription& u = window.unit(unit);
        const Settings& s = settings();
        this->setGeometry(u.left, u.top, u.width, u.height);
        if constexpr (requires { s.font; })
            if (!inheritsTheDefaultFont(window.description(), unit))
                this->setFont(fontFor(s.font));
        if constexpr (requires(QtWidget & w) { w.setText(QString()); })
            if (!s.text.empty())
                this->setText(decodeGbk(s.text));
        this->setFocusPolicy(forms::canTakeFocus(u.kind) ? Qt::StrongFocus : Qt::NoFocus);
    }

    const Settings& settings() const { return std::get<Settings>(m_window.unit(m_unit).settings); }

    Window& m_window;
    const std::size_t m_unit;
};

} // namespace toolkit::qt
