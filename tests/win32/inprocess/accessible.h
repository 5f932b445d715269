#pragma once

#include "toolkit/win32/win32.h"

#include <ole2.h>
#include <oleacc.h>

#include <string>

namespace harness {

// A control's accessible object as a reader gets it from the system (AccessibleObjectFromWindow,
// which asks the window with WM_GETOBJECT), with its answers in plain types. Texts are UTF-8.
class Accessible {
public:
    explicit Accessible(HWND hwnd);
    ~Accessible();
    Accessible(Accessible&& other) noexcept;
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;
    Accessible& operator=(Accessible&&) = delete;

    bool valid() const { return m_object != nullptr; }
    LONG role() const;
    std::string name() const;
    LONG state() const;
    std::string value() const;
    std::string defaultAction() const;
    HRESULT doDefaultAction() const;
    HRESULT takeFocus() const;
    RECT location() const;
    // The object at the other end of a relation asked for through accNavigate; invalid if none.
    Accessible navigate(LONG relation) const;
    // What a call on the object answers once its window is gone.
    HRESULT nameResult() const;

private:
    explicit Accessible(IAccessible* adopted) : m_object(adopted) {}
    std::string text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) const;

    IAccessible* m_object = nullptr;
};

// Relations of accNavigate that the headers at hand do not name.
inline constexpr LONG LabelFor = 0x1002;
inline constexpr LONG LabelledBy = 0x1003;

} // namespace harness
