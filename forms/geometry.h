#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace forms {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// One monitor of the desktop: its whole area and the part that panels and docks leave free, both in
// desktop coordinates.
struct Monitor {
    Rect area;
    Rect work_area;
    bool primary = false;
};

// What a backend knows of the desktop when it places a window: its monitors, and which of them hold
// the program's active window and the pointer, where there is one.
struct Desktop {
    std::vector<Monitor> monitors;
    std::optional<std::size_t> active_window_monitor;
    std::optional<std::size_t> pointer_monitor;
};

// The frame a window manager or the system puts around a top-level window's client area.
struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const FrameMargins&, const FrameMargins&) = default;
};

} // namespace forms
