#pragma once

#include "forms/description.h"
#include "toolkit/win32/fonts.h"
#include "toolkit/win32/win32.h"

#include <cstddef>
#include <functional>
#include <string>

namespace toolkit::win32 {

class Window;

// One control of a live window: a unit of its description and the system window that shows it.
// The system window is destroyed with its top-level window; the object lives until then. Every kind
// has its font (the default GUI font where its settings name none) and its text, decoded once.
class Control {
public:
    Control(Window& window, std::size_t unit);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    HWND handle() const { return m_handle; }
    std::size_t unit() const { return m_unit; }
    Window& window() const { return m_window; }
    const forms::UnitDescription& description() const;
    RECT clientRect() const;
    const Font& font() const { return m_font; }

    // A notification (the code of WM_COMMAND) that the control sent to its parent.
    virtual void notified(WORD /*code*/) {}
    // WM_CTLCOLOR*: sets the DC's colours and returns the background brush, or nullptr for the default.
    virtual HBRUSH colours(HDC /*dc*/) { return nullptr; }
    // A click made by the window's key rules, as if the user had clicked the control.
    virtual void click() {}

    // What only the control knows of its state, in the system's accessibility state bits (checked,
    // pressed, hot, read-only); what every control shares is added by its accessible object.
    virtual LONG accessibleState() const { return 0; }
    // A reader's default action in the user's words, nullptr for none; it clicks the control with the
    // message that clicks a system button, BM_CLICK.
    virtual const wchar_t* defaultAction() const { return nullptr; }

protected:
    // Makes the system window as a hidden child of the top-level window at the stored place.
    void create(const wchar_t* className, DWORD style, DWORD exStyle, const std::wstring& text, int height);
    void create(const wchar_t* className, DWORD style, DWORD exStyle, const std::wstring& text) {
        create(className, style, exStyle, text, description().height);
    }
    // Gives the system window the control's font.
    void applyFont();

    // Takes over the window of one of the system's classes, so that the control answers what the
    // system cannot (its accessible object) and passes every other message on.
    void subclassSystemWindow();
    virtual LRESULT handleSystemMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT callSystemProcedure(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_GETOBJECT: the result that hands a reader the control's accessible object, or 0 for the
    // system to answer.
    LRESULT accessibleObject(WPARAM flags, LPARAM objectId) const;

    Window& m_window;
    std::size_t m_unit = 0;
    HWND m_handle = nullptr;
    Font m_font;
    std::wstring m_text;

private:
    static LRESULT CALLBACK systemProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    WNDPROC m_systemProcedure = nullptr;
};

// A control kind over its base: the kind's own settings.
template <class Base, class Settings> class KindControl : public Base {
public:
    using Base::Base;

protected:
    const Settings& settings() const { return std::get<Settings>(this->description().settings); }
};

// A control of one of the toolkit's own window classes: it paints and handles input itself.
class OwnControl : public Control {
public:
    using Control::Control;

protected:
    // Registers the class on first use; every own class shares one procedure that calls handle().
    static const wchar_t* ownClass(const wchar_t* name);
    void createOwn(const wchar_t* className, DWORD style);
    // Draws the whole client area, on screen or into a DC that asked for a copy of it.
    virtual void paint(HDC dc) = 0;
    // Puts the picture together off screen and copies it to `dc` in one go, so that it never shows
    // half drawn.
    void paintOffScreen(HDC dc, const std::function<void(HDC buffer, const RECT& client)>& draw) const;
    virtual LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

} // namespace toolkit::win32
