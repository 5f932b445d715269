/*
 * A radio button that tells its window of every click, so the window can keep the set.
 */
#include "toolkit/qt/radio_box.h"

namespace toolkit::qt {

RadioBox::RadioBox(Window& window, std::size_t unit, QWidget* parent)
    : CheckFace(window, unit, parent, RadioBoxFace) {
    connect(this, &QAbstractButton::clicked, this, [this] { m_window.radioChecked(m_unit); });
}

void RadioBox::nextCheckState() {
    setChecked(true);
}

} // namespace toolkit::qt
