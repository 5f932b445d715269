#pragma once

#include "forms/settings.h"
#include "toolkit/win32/win32.h"

// What the alignment settings mean to the system's controls and its text drawing: each value is
// decoded here and nowhere else, into every family of flags that can express it.
namespace toolkit::win32 {

struct HorizontalFlags {
    DWORD button; // BS_* of buttons, check boxes and group frames
    DWORD edit;   // ES_* of edit controls
    UINT text;    // DT_* of DrawText
};

struct VerticalFlags {
    DWORD button;
    UINT text;
};

HorizontalFlags horizontalFlags(forms::HAlign align);
VerticalFlags verticalFlags(forms::VAlign align);

} // namespace toolkit::win32
