#pragma once

#include "forms/colour.h"
#include "forms/font.h"
#include "forms/picture.h"
#include "forms/text.h"

#include <cstdint>
#include <variant>

namespace forms {

// The enumerated settings keep the numbers the descriptions store. Each type lists only the values
// the program can show; the registry refuses any other at load (forms/setting_values.h).

enum class BorderStyle : std::int32_t {
    None = 0,      // no frame and no caption
    Fixed = 2,     // fixed frame with a caption
    Resizable = 3, // a frame that can be dragged larger, with a caption
};

enum class StartPosition : std::int32_t {
    Stored = 0,  // at the description's left and top
    Centred = 1, // centred on the whole screen
};

enum class PictureMode : std::int32_t {
    TopLeft = 0,   // at its own size in the top-left corner
    Stretched = 3, // stretched over the whole client area
};

enum class HAlign : std::int32_t { Left = 0, Centre = 1, Right = 2 };
enum class VAlign : std::int32_t { Top = 0, Centre = 1, Bottom = 2 };

enum class EditBorder : std::int32_t { None = 0, Sunken = 1 };
enum class InputMode : std::int32_t { Normal = 0, ReadOnly = 1 };
enum class CaseConversion : std::int32_t { None = 0, Upper = 1, Lower = 2 };

enum class Shape : std::int32_t { Rectangle = 0 };
enum class LineStyle : std::int32_t {
    None = 0,
    Solid = 1, // solid, inside the bounds
};

enum class ButtonType : std::int32_t { Normal = 0, Default = 1 };

// How far picture and caption move while a SuperBtn is pressed.
enum class PressedShift : std::int32_t {
    RightAndDown = 0, // 1 px right and 1 px down
    Down = 1,         // 2 px down
};

// Each kind's settings with the kind's defaults; a description states only what differs.

struct WindowSettings {
    GbkText title;
    BorderStyle border_style = BorderStyle::Fixed;
    bool control_button = true;
    bool minimize_button = true;
    bool maximize_button = false;
    StartPosition start_position = StartPosition::Centred;
    Colour background_colour = SystemDefault;
    Picture background_picture;
    PictureMode picture_mode = PictureMode::Stretched;
    Picture icon;
    bool esc_closes = false;
    bool enter_moves_focus = false;
    bool show_in_taskbar = true;
    bool always_on_top = false;
};

struct EditBoxSettings {
    GbkText text;
    EditBorder border = EditBorder::Sunken;
    Colour text_colour = Black;
    Colour background_colour = White;
    FontRecord font;
    bool hide_selection = true;
    int max_length = 0; // no limit
    bool multi_line = false;
    HAlign alignment = HAlign::Left;
    InputMode input_mode = InputMode::Normal;
    CaseConversion case_conversion = CaseConversion::None;
};

struct ShapeBoxSettings {
    Colour background_colour = SystemDefault;
    Shape shape = Shape::Rectangle;
    LineStyle line_style = LineStyle::Solid;
    int line_width = 1;
    Colour line_colour = Black;
    Colour fill_colour = SystemDefault; // none
};

struct GroupBoxSettings {
    GbkText text;
    HAlign alignment = HAlign::Left;
    Colour text_colour = Black;
    Colour background_colour = SystemDefault;
    FontRecord font;
};

struct LabelSettings {
    GbkText text;
    Colour text_colour = Black;
    Colour background_colour = SystemDefault;
    FontRecord font;
    HAlign h_align = HAlign::Left;
    VAlign v_align = VAlign::Centre;
    bool word_wrap = false;
};

struct ButtonSettings {
    GbkText text;
    ButtonType button_type = ButtonType::Normal;
    FontRecord font;
    bool word_wrap = true;
};

struct CheckBoxSettings {
    GbkText text;
    bool text_on_left = false;
    HAlign h_align = HAlign::Left;
    VAlign v_align = VAlign::Centre;
    bool word_wrap = true;
    Colour text_colour = Black;
    Colour background_colour = SystemDefault;
    FontRecord font;
    bool push_like = false;
    bool flat = false;
    bool checked = false;
};

struct RadioBoxSettings : CheckBoxSettings {};

struct TransLabelSettings {
    GbkText text;
    FontRecord font;
    Colour text_colour = Black;
    HAlign h_align = HAlign::Left;
    bool word_wrap = false;
    VAlign v_align = VAlign::Centre;
};

// Drawn flat with a rounded highlight, the picture at the top-left under the centred caption, in the
// system's colours and without a focus rectangle.
struct SuperBtnSettings {
    GbkText text;
    FontRecord font;
    PressedShift pressed_shift = PressedShift::Down;
    Picture normal_picture;
    Colour normal_key_colour = SystemDefault;
    Picture hover_picture;
    Colour hover_key_colour = SystemDefault;
    bool builtin_sound = true;
    bool default_button = false;
};

using Settings =
    std::variant<WindowSettings, EditBoxSettings, ShapeBoxSettings, GroupBoxSettings, LabelSettings,
                 ButtonSettings, CheckBoxSettings, RadioBoxSettings, TransLabelSettings, SuperBtnSettings>;

} // namespace forms
