#include "toolkit/qt/label.h"

#include "toolkit/qt/alignment.h"
#include "toolkit/qt/system_colours.h"
#include "toolkit/qt/window.h"

namespace toolkit::qt {

Label::Label(Window& window, std::size_t unit, QWidget* parent) : Control(window, unit, parent) {
    const forms::LabelSettings& s = settings();
    setTextFormat(Qt::PlainText);
    setWordWrap(s.word_wrap);
    setAlignment(alignmentFor(s.h_align, s.v_align));
    fillBackground(*this, s.background_colour, s.text_colour);
}

} // namespace toolkit::qt
