/*
 * Builds a forms::Desktop snapshot from the system. It enumerates the display monitors, recording
 * each one's full rectangle, work rectangle and primary flag. It keeps the monitor handles in a
 * list in the same order, so the monitor of the active window and the monitor of the pointer can
 * be stored as indexes into that list. A monitor whose info cannot be read is left out of both
 * lists, which keeps them aligned.
 */
#include "toolkit/win32/desktop.h"

#include "toolkit/win32/win32.h"

#include <algorithm>
#include <vector>

namespace toolkit::win32 {

namespace {

// handles and desktop.monitors grow together, one entry each per monitor, so a handle's position
// is its monitor's index.
struct Monitors {
    std::vector<HMONITOR> handles;
    forms::Desktop desktop;
};

// Turns edges into origin plus size: {10, 20, 110, 70} becomes x 10, y 20, width 100, height 50.
forms::Rect toRect(const RECT& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC /*dc*/, LPRECT /*clip*/, LPARAM data) {
    auto& found = *reinterpret_cast<Monitors*>(data);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        found.handles.push_back(monitor);
        found.desktop.monitors.push_back(
            {toRect(info.rcMonitor), toRect(info.rcWork), (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    // TRUE keeps the enumeration going, even after a monitor whose info failed.
    return TRUE;
}

// Returns nullopt when the system found no monitor (MONITOR_DEFAULTTONULL) or when the monitor was
// skipped during enumeration.
std::optional<std::size_t> indexOf(const std::vector<HMONITOR>& handles, HMONITOR monitor) {
    const auto at = std::find(handles.begin(), handles.end(), monitor);
    if (monitor == nullptr || at == handles.end())
        return std::nullopt;
    return static_cast<std::size_t>(at - handles.begin());
}

} // namespace

forms::Desktop currentDesktop() {
    Monitors found;
    EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&found));
    // The active window of this thread is the program's own, never another program's.
    if (HWND active = GetActiveWindow())
        found.desktop.active_window_monitor =
            indexOf(found.handles, MonitorFromWindow(active, MONITOR_DEFAULTTONULL));
    // Either index stays unset when there is no active window, the pointer position cannot be
    // read, or the monitor is not in the list.
    if (POINT pointer{}; GetCursorPos(&pointer))
        found.desktop.pointer_monitor =
            indexOf(found.handles, MonitorFromPoint(pointer, MONITOR_DEFAULTTONULL));
    return found.desktop;
}

} // namespace toolkit::win32
