#pragma once

#include "forms/description.h"
#include "forms/font.h"

#include <QFont>

namespace toolkit::qt {

QFont defaultGuiFont();
// The font a unit's record asks for, by the font rule; the default GUI font without a usable record.
QFont fontFor(const forms::FontRecord& record);

// Whether the control of `unit` shows the default GUI font without setting one: it has no usable font
// record, and neither has the group box holding it. The window has the application's font, which is the
// default GUI font, and a widget that sets no font takes its container's.
bool inheritsTheDefaultFont(const forms::WindowDescription& window, std::size_t unit);

} // namespace toolkit::qt
