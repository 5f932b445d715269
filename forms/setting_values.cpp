/*
 * Checks each enumerated setting in a settings variant against the values its type lists, and
 * reports the first that falls outside them as a message for the user. undrawableSetting visits
 * the variant and calls the check overload for its alternative. That overload feeds the settings
 * to a FirstFault in a fixed order. FirstFault keeps only the first failure, so once a setting
 * fails, later calls change nothing.
 */
#include "forms/setting_values.h"

namespace forms {

namespace {

// A fold expression that is true when value equals any listed constant. First fixes the parameter
// type, so every listed constant must compare with that enum.
template <auto First, auto... Rest> bool isOneOf(decltype(First) value) {
    return value == First || ((value == Rest) || ...);
}

// Every value of each type: a value added to a type is added here too.
bool isDrawable(BorderStyle v) {
    return isOneOf<BorderStyle::None, BorderStyle::Fixed, BorderStyle::Resizable>(v);
}
bool isDrawable(StartPosition v) {
    return isOneOf<StartPosition::Stored, StartPosition::Centred>(v);
}
bool isDrawable(PictureMode v) {
    return isOneOf<PictureMode::TopLeft, PictureMode::Stretched>(v);
}
bool isDrawable(HAlign v) {
    return isOneOf<HAlign::Left, HAlign::Centre, HAlign::Right>(v);
}
bool isDrawable(VAlign v) {
    return isOneOf<VAlign::Top, VAlign::Centre, VAlign::Bottom>(v);
}
bool isDrawable(EditBorder v) {
    return isOneOf<EditBorder::None, EditBorder::Sunken>(v);
}
bool isDrawable(InputMode v) {
    return isOneOf<InputMode::Normal, InputMode::ReadOnly>(v);
}
bool isDrawable(CaseConversion v) {
    return isOneOf<CaseConversion::None, CaseConversion::Upper, CaseConversion::Lower>(v);
}
bool isDrawable(Shape v) {
    return isOneOf<Shape::Rectangle>(v);
}
bool isDrawable(LineStyle v) {
    return isOneOf<LineStyle::None, LineStyle::Solid>(v);
}
bool isDrawable(ButtonType v) {
    return isOneOf<ButtonType::Normal, ButtonType::Default>(v);
}
bool isDrawable(PressedShift v) {
    return isOneOf<PressedShift::RightAndDown, PressedShift::Down>(v);
}

// Checks settings one by one and keeps the first fault.
class FirstFault {
public:
    // Returns itself so calls can chain. The message shows the raw stored integer: a Shape stored
    // as 1 is not Rectangle (0), so it yields the shape message with 1.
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
    FirstFault fault;
    // The order of the calls decides which fault is reported when several settings are bad:
    // border_style wins over start_position, which wins over picture_mode.
    fault("border_style", s.border_style)("start_position", s.start_position);
    return fault("picture_mode", s.picture_mode);
}
FirstFault check(const EditBoxSettings& s) {
    FirstFault fault;
    fault("border", s.border)("alignment", s.alignment);
    return fault("input_mode", s.input_mode)("case_conversion", s.case_conversion);
}
FirstFault check(const ShapeBoxSettings& s) {
    return FirstFault()("shape", s.shape)("line_style", s.line_style);
}
FirstFault check(const GroupBoxSettings& s) {
    return FirstFault()("alignment", s.alignment);
}
FirstFault check(const LabelSettings& s) {
    return FirstFault()("h_align", s.h_align)("v_align", s.v_align);
}
FirstFault check(const ButtonSettings& s) {
    return FirstFault()("button_type", s.button_type);
}
// RadioBoxSettings derives from CheckBoxSettings, so visiting a RadioBoxSettings picks this
// overload through the derived-to-base conversion.
FirstFault check(const CheckBoxSettings& s) { // and RadioBoxSettings
    return FirstFault()("h_align", s.h_align)("v_align", s.v_align);
}
FirstFault check(const TransLabelSettings& s) {
    return FirstFault()("h_align", s.h_align)("v_align", s.v_align);
}
FirstFault check(const SuperBtnSettings& s) {
    return FirstFault()("pressed_shift", s.pressed_shift);
}

} // namespace

std::optional<std::string> undrawableSetting(const Settings& settings) {
    // Every alternative of Settings needs a check overload that accepts it, or this call does not
    // compile.
    return std::visit([](const auto& s) { return check(s).fault(); }, settings);
}

} // namespace forms
