#include "toolkit/win32/radio_box.h"

#include "toolkit/win32/window.h"

namespace toolkit::win32 {

RadioBox::RadioBox(Window& window, std::size_t unit) : CheckFace(window, unit, BS_AUTORADIOBUTTON) {
    // Unchecking a radio button also takes away its Tab stop, which the dialog manager would use; the
    // description's Tab stop stays on the control, so only a stored check is set.
    if (m_handle != nullptr && settings().checked)
        SendMessageW(m_handle, BM_SETCHECK, BST_CHECKED, 0);
}

void RadioBox::notified(WORD code) {
    // The system also reports a radio button that merely got the focus as clicked; only a checked
    // one has been clicked.
    if (code == BN_CLICKED && SendMessageW(m_handle, BM_GETCHECK, 0, 0) == BST_CHECKED)
        m_window.radioChecked(m_unit);
}

const wchar_t* RadioBox::defaultAction() const {
    return L"\u9009\u4e2d"; // 选中, check
}

} // namespace toolkit::win32
