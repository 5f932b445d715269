#pragma once

#include "toolkit/qt/alignment.h"
#include "toolkit/qt/control.h"
#include "toolkit/qt/control_colours.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionButton>

class QAbstractButton;

namespace toolkit::qt {

// What tells a check box's face from a radio button's.
struct CheckFaceElements {
    QStyle::SubElement indicatorRect;
    QStyle::PrimitiveElement indicator;
    QStyle::SubElement contentsRect;
};

inline constexpr CheckFaceElements CheckBoxFace{QStyle::SE_CheckBoxIndicator, QStyle::PE_IndicatorCheckBox,
                                                QStyle::SE_CheckBoxContents};
inline constexpr CheckFaceElements RadioBoxFace{
    QStyle::SE_RadioButtonIndicator, QStyle::PE_IndicatorRadioButton, QStyle::SE_RadioButtonContents};

// The classic check control's face: the box vertically centred at the left, the text beside it in
// the stored alignment, wrapping inside the control if allowed, and the focus rectangle round the text.
void paintCheckFace(QAbstractButton& button, const QStyleOptionButton& option,
                    const OwnBackground& background, const CheckFaceElements& elements,
                    Qt::Alignment alignment, bool wordWrap);

// Arrow keys mean nothing to the system's buttons; only the window moves through a radio set.
bool isArrowKey(const QKeyEvent& event);

// What check boxes and radio buttons share: their stored check, their colours, a click anywhere on
// the control, arrow keys left to the window, and the classic face. Any set a radio button belongs
// to is the window's business, never Qt's.
template <class QtButton, class Settings> class CheckFace : public Control<QtButton, Settings> {
protected:
    CheckFace(Window& window, std::size_t unit, QWidget* parent, const CheckFaceElements& elements)
        : Control<QtButton, Settings>(window, unit, parent), m_elements(elements),
          m_background(window, unit) {
        const Settings& s = this->settings();
        this->setAutoExclusive(false);
        this->setChecked(s.checked);
        takeColours(*this, window, unit, s.background_colour, s.text_colour);
    }

    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }

    void keyPressEvent(QKeyEvent* event) override {
        if (isArrowKey(*event)) {
            event->ignore();
            return;
        }
        QtButton::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent* /*event*/) override {
        const Settings& s = this->settings();
        QStyleOptionButton option;
        this->initStyleOption(&option);
        paintCheckFace(*this, option, m_background, m_elements, alignmentFor(s.h_align, s.v_align),
                       s.word_wrap);
    }

private:
    const CheckFaceElements& m_elements;
    const OwnBackground m_background;
};

} // namespace toolkit::qt
