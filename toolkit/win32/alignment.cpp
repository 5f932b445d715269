/*
 * Translates the form's alignment values into the flag sets that buttons, edit controls and
 * DrawText use, with one switch for each axis.
 */
#include "toolkit/win32/alignment.h"

namespace toolkit::win32 {

HorizontalFlags horizontalFlags(forms::HAlign align) {
    switch (align) {
    case forms::HAlign::Left: return {BS_LEFT, ES_LEFT, DT_LEFT};
    case forms::HAlign::Centre: return {BS_CENTER, ES_CENTER, DT_CENTER};
    case forms::HAlign::Right: return {BS_RIGHT, ES_RIGHT, DT_RIGHT};
    }
    // A value that no case names gets left alignment here, as the vertical switch falls back to
    // centre.
    return {BS_LEFT, ES_LEFT, DT_LEFT};
}

VerticalFlags verticalFlags(forms::VAlign align) {
    switch (align) {
    case forms::VAlign::Top: return {BS_TOP, DT_TOP};
    case forms::VAlign::Centre: return {BS_VCENTER, DT_VCENTER};
    case forms::VAlign::Bottom: return {BS_BOTTOM, DT_BOTTOM};
    }
    return {BS_VCENTER, DT_VCENTER};
}

} // namespace toolkit::win32
