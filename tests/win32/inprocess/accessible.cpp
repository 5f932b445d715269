/*
 * Wraps one IAccessible reference taken from a window's client object and turns its answers into
 * plain values. When the object or call is missing, each query has its own fallback: -1 for a role
 * or state, "(failed)" for a text, an empty RECT for a location, E_POINTER for a call. Every query
 * names CHILDID_SELF, so it asks about the object itself. The destructor releases the one
 * reference the object owns, and a move empties the source, so each reference is released once.
 */
#include "accessible.h"

namespace harness {

namespace {

// A VT_I4 VARIANT set to CHILDID_SELF, the child id each IAccessible call here is given.
VARIANT self() {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = CHILDID_SELF;
    return child;
}

// The first call measures with a null buffer and the second converts into a string of that size.
// SysStringLen excludes the terminator, so the result carries no trailing NUL.
std::string utf8(BSTR text) {
    if (text == nullptr)
        return {};
    const int length = static_cast<int>(SysStringLen(text));
    std::string out(
        static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr)),
        '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
    return out;
}

} // namespace

Accessible::Accessible(HWND hwnd) {
    // On failure the pointer is reset, so valid() is false and the destructor releases nothing.
    if (FAILED(AccessibleObjectFromWindow(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&m_object))))
        m_object = nullptr;
}

Accessible::~Accessible() {
    if (m_object != nullptr)
        m_object->Release();
}

Accessible::Accessible(Accessible&& other) noexcept : m_object(other.m_object) {
    other.m_object = nullptr;
}

LONG Accessible::role() const {
    VARIANT role;
    VariantInit(&role);
    // An answer of any type other than VT_I4 is treated like a failed call.
    if (m_object == nullptr || FAILED(m_object->get_accRole(self(), &role)) || role.vt != VT_I4)
        return -1;
    return role.lVal;
}

LONG Accessible::state() const {
    VARIANT state;
    VariantInit(&state);
    if (m_object == nullptr || FAILED(m_object->get_accState(self(), &state)) || state.vt != VT_I4)
        return -1;
    return state.lVal;
}

std::string Accessible::text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) const {
    BSTR text = nullptr;
    // "(failed)" keeps a failed call apart from an object whose text is empty.
    if (m_object == nullptr || FAILED((m_object->*get)(self(), &text)))
        return "(failed)";
    const std::string out = utf8(text);
    SysFreeString(text);
    return out;
}

std::string Accessible::name() const {
    return text(&IAccessible::get_accName);
}

std::string Accessible::value() const {
    return text(&IAccessible::get_accValue);
}

std::string Accessible::defaultAction() const {
    return text(&IAccessible::get_accDefaultAction);
}

HRESULT Accessible::nameResult() const {
    BSTR text = nullptr;
    const HRESULT result = m_object != nullptr ? m_object->get_accName(self(), &text) : E_POINTER;
    SysFreeString(text);
    return result;
}

HRESULT Accessible::doDefaultAction() const {
    return m_object != nullptr ? m_object->accDoDefaultAction(self()) : E_POINTER;
}

HRESULT Accessible::takeFocus() const {
    return m_object != nullptr ? m_object->accSelect(SELFLAG_TAKEFOCUS, self()) : E_POINTER;
}

RECT Accessible::location() const {
    LONG left = 0, top = 0, width = 0, height = 0;
    if (m_object == nullptr || FAILED(m_object->accLocation(&left, &top, &width, &height, self())))
        return {};
    // Width and height become the far edges: left 10 with width 30 gives right 40.
    return {left, top, left + width, top + height};
}

Accessible Accessible::navigate(LONG relation) const {
    VARIANT end;
    VariantInit(&end);
    // Only S_OK counts, so S_FALSE, the answer when nothing lies in that direction, also yields an
    // invalid object.
    if (m_object == nullptr || m_object->accNavigate(relation, self(), &end) != S_OK ||
        end.vt != VT_DISPATCH || end.pdispVal == nullptr)
        return Accessible(static_cast<IAccessible*>(nullptr));
    IAccessible* other = nullptr;
    // If QueryInterface fails, other stays null and the result is invalid. The dispatch reference
    // from the VARIANT is released either way.
    end.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&other));
    end.pdispVal->Release();
    return Accessible(other);
}

} // namespace harness
