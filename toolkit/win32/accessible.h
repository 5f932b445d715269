#pragma once

#include "toolkit/win32/win32.h"

namespace toolkit::win32 {

// WM_GETOBJECT for a control of a live window: for its client object, the result that hands the
// asking reader the control's accessible object (role and name by forms/accessibility.h, its state,
// its labels, a default action that clicks it); 0 for any other object, and for decoration, which the
// system answers as it does for any window.
LRESULT answerGetObject(HWND control, WPARAM flags, LPARAM objectId);

} // namespace toolkit::win32
