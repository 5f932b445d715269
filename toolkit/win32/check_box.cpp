/*
 * A check box whose starting state comes from its settings and whose default action names what a
 * click would do next.
 */
#include "toolkit/win32/check_box.h"

namespace toolkit::win32 {

CheckBox::CheckBox(Window& window, std::size_t unit) : CheckFace(window, unit, BS_AUTOCHECKBOX) {
    if (m_handle != nullptr)
        SendMessageW(m_handle, BM_SETCHECK, settings().checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

const wchar_t* CheckBox::defaultAction() const {
    if (SendMessageW(m_handle, BM_GETCHECK, 0, 0) == BST_CHECKED)
        return L"\u6e05\u9664"; // 清除, clear
    return L"\u9009\u4e2d";     // 选中, check
}

} // namespace toolkit::win32
