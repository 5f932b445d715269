#pragma once

#include "forms/settings.h"

#include <Qt>

// What the alignment settings mean to Qt: each value is decoded here and nowhere else.
namespace toolkit::qt {

inline Qt::Alignment horizontalAlignment(forms::HAlign align) {
    switch (align) {
    case forms::HAlign::Left: return Qt::AlignLeft;
    case forms::HAlign::Centre: return Qt::AlignHCenter;
    case forms::HAlign::Right: return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

inline Qt::Alignment verticalAlignment(forms::VAlign align) {
    switch (align) {
    case forms::VAlign::Top: return Qt::AlignTop;
    case forms::VAlign::Centre: return Qt::AlignVCenter;
    case forms::VAlign::Bottom: return Qt::AlignBottom;
    }
    return Qt::AlignVCenter;
}

inline Qt::Alignment alignmentFor(forms::HAlign hAlign, forms::VAlign vAlign) {
    return horizontalAlignment(hAlign) | verticalAlignment(vAlign);
}

} // namespace toolkit::qt
