#include "toolkit/win32/accessible.h"

#include "forms/accessibility.h"
#include "forms/kind.h"
#include "toolkit/win32/text.h"
#include "toolkit/win32/window.h"

#include <ole2.h>
#include <oleacc.h>

#include <optional>
#include <string>

namespace toolkit::win32 {

namespace {

// Interfaces are named by __uuidof throughout: the import library of oleacc.dll takes IID_IAccessible
// for a function and would hand out the address of its stub.

// Relations asked for through accNavigate; the headers at hand do not name them.
constexpr LONG NavigateToLabelledControl = 0x1002; // NAVRELATION_LABEL_FOR
constexpr LONG NavigateToLabel = 0x1003;           // NAVRELATION_LABELLED_BY

LONG systemRole(forms::AccessibleRole role) {
    using R = forms::AccessibleRole;
    switch (role) {
    case R::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
    case R::CheckBox: return ROLE_SYSTEM_CHECKBUTTON;
    case R::RadioButton: return ROLE_SYSTEM_RADIOBUTTON;
    case R::EditableText: return ROLE_SYSTEM_TEXT;
    // The system's readers know no heading; it is read as the text it is.
    case R::StaticText:
    case R::Heading: return ROLE_SYSTEM_STATICTEXT;
    case R::Grouping: return ROLE_SYSTEM_GROUPING;
    case R::Window:
    case R::None: break;
    }
    return ROLE_SYSTEM_CLIENT;
}

bool isSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// Nothing for an empty text: the caller then answers S_FALSE.
BSTR toBstr(const std::wstring& text) {
    return text.empty() ? nullptr : SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

HRESULT textResult(BSTR* out, const std::wstring& text) {
    *out = toBstr(text);
    return *out != nullptr ? S_OK : S_FALSE;
}

// The live control a system window shows, found anew at every question: a reader may hold on to an
// object longer than its window lives.
Control* liveControl(HWND hwnd) {
    if (hwnd == nullptr || !IsWindow(hwnd))
        return nullptr;
    const Window* window = Window::fromHandle(GetAncestor(hwnd, GA_ROOT));
    return window != nullptr ? window->controlOf(hwnd) : nullptr;
}

// The part of a control that its window shows, on the screen: one that reaches past its container's
// or its window's client area is cut off there, as its drawing is, and a reader that shows or reads
// out where it is must not be sent off the window.
bool shownPart(HWND hwnd, RECT& shown) {
    if (!GetWindowRect(hwnd, &shown))
        return false;
    const HWND desktop = GetDesktopWindow();
    for (HWND parent = GetAncestor(hwnd, GA_PARENT); parent != nullptr && parent != desktop;
         parent = GetAncestor(parent, GA_PARENT)) {
        RECT client{};
        GetClientRect(parent, &client);
        MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&client), 2);
        IntersectRect(&shown, &shown, &client); // nothing shown: an empty rectangle
    }
    return true;
}

forms::AccessibleRole roleOf(const Control& control) {
    return forms::accessibleRole(control.description());
}

// A control's accessible object. What it says of itself comes from the description and the control;
// what the system knows better (its parent, children, neighbours and hit testing) comes from the
// system's own object for the window, to which those questions go.
class AccessibleControl final : public IAccessible, public IOleWindow {
public:
    // With one reference, or nullptr if the system makes no object of its own for the window.
    static AccessibleControl* make(HWND hwnd) {
        IAccessible* system = nullptr;
        if (FAILED(CreateStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&system))))
            return nullptr;
        return new AccessibleControl(hwnd, system);
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        if (IsEqualIID(riid, __uuidof(IUnknown)) || IsEqualIID(riid, __uuidof(IDispatch)) ||
            IsEqualIID(riid, __uuidof(IAccessible)))
            *object = static_cast<IAccessible*>(this);
        else if (IsEqualIID(riid, __uuidof(IOleWindow)))
            *object = static_cast<IOleWindow*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&m_references));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&m_references);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    // Readers call through the interface itself, never by name.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE GetWindow(HWND* hwnd) override {
        *hwnd = m_hwnd;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(WINBOOL) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return answer(
            child,
            [&](const Control& control) {
                const forms::WindowDescription& description = control.window().description();
                return textResult(name, decodeGbk(forms::accessibleName(description, control.unit())));
            },
            [&] { return m_system->get_accName(child, name); });
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return answer(
            child, [&](const Control& control) { return number(role, systemRole(roleOf(control))); },
            [&] { return m_system->get_accRole(child, role); });
    }

    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return answer(
            child, [&](const Control& control) { return number(state, stateOf(control)); },
            [&] { return m_system->get_accState(child, state); });
    }

    // An edit box's value is its text.
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        const Control* control = isSelf(child) ? liveControl(m_hwnd) : nullptr;
        if (control == nullptr || roleOf(*control) != forms::AccessibleRole::EditableText)
            return m_system->get_accValue(child, value);
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(m_hwnd)) + 1, L'\0');
        text.resize(
            static_cast<std::size_t>(GetWindowTextW(m_hwnd, text.data(), static_cast<int>(text.size()))));
        return textResult(value, text);
    }

    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return answer(
            child,
            [&](const Control& control) {
                const wchar_t* name = control.defaultAction();
                return textResult(action, name != nullptr ? name : L"");
            },
            [&] { return m_system->get_accDefaultAction(child, action); });
    }

    // Posted, as the system's own buttons do it: the reader gets its answer before any handler runs.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return answer(
            child,
            [&](const Control& control) {
                if (control.defaultAction() == nullptr || !IsWindowEnabled(m_hwnd))
                    return DISP_E_MEMBERNOTFOUND;
                PostMessageW(m_hwnd, BM_CLICK, 0, 0);
                return S_OK;
            },
            [&] { return m_system->accDoDefaultAction(child); });
    }

    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        Control* control = isSelf(child) ? liveControl(m_hwnd) : nullptr;
        if (control == nullptr || flags != SELFLAG_TAKEFOCUS)
            return m_system->accSelect(flags, child);
        if ((stateOf(*control) & STATE_SYSTEM_FOCUSABLE) == 0)
            return S_FALSE;
        control->window().focusUnit(control->unit());
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return answer(
            child,
            [&](const Control&) {
                RECT place{};
                if (!shownPart(m_hwnd, place))
                    return RPC_E_DISCONNECTED;
                *left = place.left;
                *top = place.top;
                *width = place.right - place.left;
                *height = place.bottom - place.top;
                return S_OK;
            },
            [&] { return m_system->accLocation(left, top, width, height, child); });
    }

    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        const Control* control = isSelf(start) ? liveControl(m_hwnd) : nullptr;
        if (control == nullptr || (direction != NavigateToLabel && direction != NavigateToLabelledControl))
            return m_system->accNavigate(direction, start, end);
        VariantInit(end);
        const HWND related = relatedControl(*control, direction);
        AccessibleControl* object = related != nullptr ? make(related) : nullptr;
        if (object == nullptr)
            return S_FALSE;
        end->vt = VT_DISPATCH;
        end->pdispVal = static_cast<IAccessible*>(object);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return m_system->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return m_system->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return m_system->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return m_system->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return m_system->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return m_system->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return m_system->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return m_system->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return m_system->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
        return m_system->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return m_system->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return m_system->put_accValue(child, value);
    }

private:
    AccessibleControl(HWND hwnd, IAccessible* system) : m_hwnd(hwnd), m_system(system) {}
    ~AccessibleControl() { m_system->Release(); }

    // A question about the control itself is answered by `own`, one about anything else by `system`.
    template <class Own, class System> HRESULT answer(const VARIANT& child, Own own, System system) const {
        if (!isSelf(child))
            return system();
        const Control* control = liveControl(m_hwnd);
        return control != nullptr ? own(*control) : RPC_E_DISCONNECTED;
    }

    static HRESULT number(VARIANT* out, LONG value) {
        out->vt = VT_I4;
        out->lVal = value;
        return S_OK;
    }

    LONG stateOf(const Control& control) const {
        LONG state = control.accessibleState();
        if (!IsWindowVisible(m_hwnd))
            state |= STATE_SYSTEM_INVISIBLE;
        if (!IsWindowEnabled(m_hwnd))
            state |= STATE_SYSTEM_UNAVAILABLE;
        else if (forms::canTakeFocus(control.description().kind))
            state |= STATE_SYSTEM_FOCUSABLE;
        if (GetFocus() == m_hwnd)
            state |= STATE_SYSTEM_FOCUSED;
        const forms::AccessibleRole role = roleOf(control);
        if (role == forms::AccessibleRole::StaticText || role == forms::AccessibleRole::Heading)
            state |= STATE_SYSTEM_READONLY;
        return state;
    }

    static HWND relatedControl(const Control& control, LONG direction) {
        const forms::WindowDescription& description = control.window().description();
        std::optional<std::size_t> related;
        if (direction == NavigateToLabel) {
            related = forms::labelOf(description, control.unit());
        } else if (const auto labelled = forms::labelledControls(description, control.unit());
                   !labelled.empty()) {
            related = labelled.front();
        }
        const Control* other = related ? control.window().control(*related) : nullptr;
        return other != nullptr ? other->handle() : nullptr;
    }

    LONG m_references = 1;
    HWND m_hwnd;
    IAccessible* m_system;
};

} // namespace

LRESULT answerGetObject(HWND control, WPARAM flags, LPARAM objectId) {
    if (static_cast<DWORD>(objectId) != static_cast<DWORD>(OBJID_CLIENT))
        return 0;
    const Control* live = liveControl(control);
    if (live == nullptr || roleOf(*live) == forms::AccessibleRole::None)
        return 0;
    // COM carries the object to the reader; this thread joins it when a reader first asks.
    static const HRESULT joined = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    (void)joined;
    AccessibleControl* object = AccessibleControl::make(control);
    if (object == nullptr)
        return 0;
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), flags, static_cast<IAccessible*>(object));
    object->Release();
    return result < 0 ? 0 : result;
}

} // namespace toolkit::win32
