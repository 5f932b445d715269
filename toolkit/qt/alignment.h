#pragma once

#include "forms/settings.h"

#include <Qt>

namespace toolkit::qt {

inline Qt::Alignment alignmentFor(forms::HAlign hAlign, forms::VAlign vAlign) {
    Qt::Alignment a = hAlign == forms::HAlign::Centre  ? Qt::AlignHCenter
                      : hAlign == forms::HAlign::Right ? Qt::AlignRight
                                                       : Qt::AlignLeft;
    a |= vAlign == forms::VAlign::Top      ? Qt::AlignTop
         : vAlign == forms::VAlign::Bottom ? Qt::AlignBottom
                                           : Qt::AlignVCenter;
    return a;
}

} // namespace toolkit::qt
