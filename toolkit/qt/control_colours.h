#pragma once

#include "forms/colour.h"
#include "forms/description.h"

#include <cstddef>

class QPainter;
class QWidget;

namespace toolkit::qt {

class Window;

// Gives the control of `unit` its stored colours, `background` (the button face by default) behind
// it and `text` for its text, in every state of the window. It takes a palette of its own only where
// they differ from what it inherits from its container, or where it is disabled (the inherited
// disabled colours are greyed; a control draws its text in its stored colour): Qt resolves each
// palette of its own and sends it on to the control's children.
void takeColours(QWidget& widget, const Window& window, std::size_t unit, forms::Colour background,
                 forms::Colour text);

// A control's own background, painted only where the window's rule says something else would show
// through the control. It is painted at the start of each of the control's paints, not through Qt's
// auto-fill: an auto-filled widget counts as opaque, and Qt cuts it out of the region of everything
// under it, so that the window and the group boxes below would fill and draw through a clip of many
// rectangles, span by span.
class OwnBackground {
public:
    OwnBackground(Window& window, std::size_t unit);
    bool isPainted() const { return m_painted; }
    void paint(QPainter& painter, const QWidget& widget) const;

private:
    bool m_painted;
};

// The height of a group box's caption line, the band its frame's top and its caption lie in.
int groupLineHeight(const forms::UnitDescription& group);

} // namespace toolkit::qt
