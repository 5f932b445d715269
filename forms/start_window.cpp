#include "forms/start_window.h"

#include "forms/navigation.h"
#include "forms/options_window.h"
#include "quorvane_artwork.h"

namespace forms {

namespace {

void onCreated() {}

// The press goes on as usual; the heading reacts to nothing.
void onHeadingLeftButtonDown(std::int32_t /*x*/, std::int32_t /*y*/, std::int32_t /*keyState*/) {}

void onStartButtonClicked() {
    LoadWindow(OptionsWindowRef, nullptr, false);
}

} // namespace

// One entry per unit, in list order: what it is, where, what differs from its kind's defaults, what it
// binds.
// clang-format off
const WindowDescription StartWindow{
    .id = StartWindowRef.window,
    .units = {
        {.kind = Kind::Window, .id = StartWindowRef.unit,
         .left = 50, .top = 50, .width = 379, .height = 350,
         .settings = WindowSettings{
             .title = gbk("Quorvane"),
             .background_picture = Picture{assets::BackgroundJpg},
             .icon = Picture{assets::QuorvaneIco},
             .esc_closes = true},
         .bindings = {{event::Created, onCreated}}},
        {.kind = Kind::TransLabel, .id = 0x16010029, .name = "透明标签1",
         .left = 40, .top = 12, .width = 552, .height = 56,
         .settings = TransLabelSettings{
             .text = gbk("\xd6\xb1\xb2\xa5\xc8\xcb\xc6\xf8\xd0\xad\xd2\xe9"), // 直播人气协议
             .font = fontRecord({.height = -48, .weight = 700}),
             .text_colour = PureBlue},
         .bindings = {{event::LeftButtonDown, onHeadingLeftButtonDown}}},
        {.kind = Kind::SuperBtn, .id = 0x16010024, .name = "超级按钮1",
         .left = 143, .top = 248, .width = 88, .height = 32, .tab_stop = true,
         .settings = SuperBtnSettings{
             .text = gbk("\xc6\xf4\xb6\xaf\xd0\xad\xd2\xe9"),                                  // 启动协议
             .font = fontRecord(withFace({.height = -19, .weight = 700}, "\xbf\xac\xcc\xe5")), // 楷体
             .normal_picture = Picture{assets::ButtonPng},
             .normal_key_colour = 0x00ECECEC,
             .hover_picture = Picture{assets::BackgroundJpg},
             .hover_key_colour = White},
         .bindings = {{event::Clicked, onStartButtonClicked}}},
        {.kind = Kind::ShapeBox, .id = 0x16010088, .name = "外形框1",
         .left = 141, .top = 246, .width = 92, .height = 36,
         .settings = ShapeBoxSettings{.line_width = 2, .line_colour = White}},
    },
};
// clang-format on

} // namespace forms
