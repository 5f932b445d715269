/*
 * Wires the check box to its window: each click raises Clicked for its unit, and its face comes
 * from CheckFace.
 */
#include "toolkit/qt/check_box.h"

#include "forms/event.h"

namespace toolkit::qt {

CheckBox::CheckBox(Window& window, std::size_t unit, QWidget* parent)
    : CheckFace(window, unit, parent, CheckBoxFace) {
    connect(this, &QAbstractButton::clicked, this,
            [this] { m_window.raiseEvent(m_unit, forms::event::Clicked); });
}

} // namespace toolkit::qt
