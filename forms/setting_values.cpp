#include "forms/setting_values.h"

namespace forms {

namespace {

// A switch without a default: a value added to a type must be added here too, or the build warns.
bool isDrawable(BorderStyle value) {
    switch (value) {
    case BorderStyle::None:
    case BorderStyle::Fixed:
    case BorderStyle::Resizable: return true;
    }
    return false;
}

bool isDrawable(StartPosition value) {
    switch (value) {
    case StartPosition::Stored:
    case StartPosition::Centred: return true;
    }
    return false;
}

bool isDrawable(PictureMode value) {
    switch (value) {
    case PictureMode::TopLeft:
    case PictureMode::Stretched: return true;
    }
    return false;
}

bool isDrawable(HAlign value) {
    switch (value) {
    case HAlign::Left:
    case HAlign::Centre:
    case HAlign::Right: return true;
    }
    return false;
}

bool isDrawable(VAlign value) {
    switch (value) {
    case VAlign::Top:
    case VAlign::Centre:
    case VAlign::Bottom: return true;
    }
    return false;
}

bool isDrawable(EditBorder value) {
    switch (value) {
    case EditBorder::None:
    case EditBorder::Sunken: return true;
    }
    return false;
}

bool isDrawable(InputMode value) {
    switch (value) {
    case InputMode::Normal:
    case InputMode::ReadOnly: return true;
    }
    return false;
}

bool isDrawable(CaseConversion value) {
    switch (value) {
    case CaseConversion::None:
    case CaseConversion::Upper:
    case CaseConversion::Lower: return true;
    }
    return false;
}

bool isDrawable(Shape value) {
    switch (value) {
    case Shape::Rectangle: return true;
    }
    return false;
}

bool isDrawable(LineStyle value) {
    switch (value) {
    case LineStyle::None:
    case LineStyle::Solid: return true;
    }
    return false;
}

bool isDrawable(ButtonType value) {
    switch (value) {
    case ButtonType::Normal:
    case ButtonType::Default: return true;
    }
    return false;
}

bool isDrawable(PressedShift value) {
    switch (value) {
    case PressedShift::RightAndDown:
    case PressedShift::Down: return true;
    }
    return false;
}

// Checks settings one by one and keeps the first fault.
class FirstFault {
public:
    template <class Value> FirstFault& operator()(const char* setting, Value value) {
        if (!m_fault && !isDrawable(value))
            m_fault = std::string("设置 ") + setting + " 的值 " +
                      std::to_string(static_cast<std::int32_t>(value)) + " 无法显示";
        return *this;
    }
    std::optional<std::string> fault() const { return m_fault; }

private:
    std::optional<std::string> m_fault;
};

FirstFault check(const WindowSettings& s) {
    FirstFault f;
    f("border_style", s.border_style)("start_position", s.start_position)("picture_mode", s.picture_mode);
    return f;
}

FirstFault check(const EditBoxSettings& s) {
    FirstFault f;
    f("border", s.border)("alignment", s.alignment)("input_mode", s.input_mode)("case_conversion",
                                                                                s.case_conversion);
    return f;
}

FirstFault check(const ShapeBoxSettings& s) {
    FirstFault f;
    f("shape", s.shape)("line_style", s.line_style);
    return f;
}

FirstFault check(const GroupBoxSettings& s) {
    FirstFault f;
    f("alignment", s.alignment);
    return f;
}

FirstFault check(const LabelSettings& s) {
    FirstFault f;
    f("h_align", s.h_align)("v_align", s.v_align);
    return f;
}

FirstFault check(const ButtonSettings& s) {
    FirstFault f;
    f("button_type", s.button_type);
    return f;
}

FirstFault check(const CheckBoxSettings& s) {
    FirstFault f;
    f("h_align", s.h_align)("v_align", s.v_align);
    return f;
}

FirstFault check(const TransLabelSettings& s) {
    FirstFault f;
    f("h_align", s.h_align)("v_align", s.v_align);
    return f;
}

FirstFault check(const SuperBtnSettings& s) {
    FirstFault f;
    f("pressed_shift", s.pressed_shift);
    return f;
}

} // namespace

std::optional<std::string> undrawableSetting(const Settings& settings) {
    return std::visit([](const auto& s) { return check(s).fault(); }, settings);
}

} // namespace forms
