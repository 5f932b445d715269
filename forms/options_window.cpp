/*
 * Describes the options window as data: the window's own unit, then its controls in list order,
 * each with its place, parent group box, settings and event bindings. Controls inside a group box
 * give left and top relative to it, and each group box's children list repeats those parent links,
 * which checkUnit compares. List order decides behaviour elsewhere: creationOrder builds from the
 * last group box back to the first control, and with every tab_order left at 0 focusOrder keeps
 * descending list index, so Tab runs from the end of the list toward its start. Only the login
 * handler does anything: it asks the installed Navigation for a notice owned by this window.
 */
#include "forms/options_window.h"

#include "forms/navigation.h"
#include "quorvane_artwork.h"

namespace forms {

namespace {

// The form is passive: no handler reads a field, and the login button only says what the program
// does not do.
void onCreated() {}
// Bound to the clicks of two radio buttons; it does nothing.
void onRadioClicked() {}
// Bound to the clicks of two check boxes; it does nothing.
void onCheckClicked() {}
// Takes two int arguments, the count that eventArity requires of a label's event 0.
void onIdLabelFeedback(std::int32_t /*first*/, std::int32_t /*second*/) {}

// Serves as both the window's title and the notice's title.
const GbkText Title = gbk("Quorvane");

// Broken into lines at its clauses, each short enough for a message box on any screen, so that no line
// is wrapped in the middle of a phrase.
const GbkText LoginNotice = gbk(
    // 本程序不连接任何服务，不登录任何账号，
    "\xb1\xbe\xb3\xcc\xd0\xf2\xb2\xbb\xc1\xac\xbd\xd3\xc8\xce\xba\xce\xb7\xfe\xce\xf1\xa3\xac\xb2\xbb\xb5\xc7"
    "\xc2\xbc\xc8\xce\xba\xce\xd5\xcb\xba\xc5\xa3\xac"
    "\n"
    // 也不会改变任何直播或作品的人气、粉丝、评论等数据。
    "\xd2\xb2\xb2\xbb\xbb\xe1\xb8\xc4\xb1\xe4\xc8\xce\xba\xce"
    "\xd6\xb1\xb2\xa5\xbb\xf2\xd7\xf7\xc6\xb7\xb5\xc4\xc8\xcb\xc6\xf8\xa1\xa2\xb7\xdb\xcb\xbf\xa1\xa2\xc6\xc0"
    "\xc2\xdb\xb5\xc8\xca\xfd\xbe\xdd\xa1\xa3"
    "\n"
    // 您在此填写的内容不会被读取，也不会被发送到任何地方。
    "\xc4\xfa\xd4\xda\xb4\xcb\xcc\xee\xd0\xb4\xb5\xc4\xc4\xda\xc8\xdd\xb2\xbb\xbb\xe1\xb1\xbb\xb6\xc1\xc8\xa1"
    "\xa3\xac\xd2\xb2\xb2\xbb\xbb\xe1\xb1\xbb\xb7\xa2\xcb\xcd\xb5\xbd\xc8\xce\xba\xce\xb5\xd8\xb7\xbd\xa1"
    "\xa3");

void onLoginClicked() {
    // Nothing happens while no Navigation is installed.
    ShowNotice(OptionsWindowRef, Title, LoginNotice);
}

// Named so that controls listed before a group box can give it as parent. The six radio buttons in
// this box share one set, which radioSet orders by descending list index (indices 12, 11, 5, 4, 3,
// 2), not by height: a forward step from 单选框1 (top 50) lands on 单选框2 (top 106), passing over 单选框4
// (top 78). captionOf finds 选择框1 for this box: in the window it spans y 136 to 160, inside the
// frame and above the highest radio button at 126 + 50 = 176.
constexpr UnitId GroupAudience = 0x160100a4; // 分组框1
// Its contents start at y 8 + 40 = 48, and the only text control above them, 标签3, ends at 49, so
// captionOf gives nothing. The edit box 编辑框1 at the same height has 标签3 as its label, six pixels
// to its left.
constexpr UnitId GroupAccount = 0x160100a9;  // 分组框2
// captionOf finds 选择框2 here: not a child, inside the frame, ending at y 179, above the first check
// box at 126 + 70 = 196.
constexpr UnitId GroupEffects = 0x160100ab;  // 分组框3
// In the window its check box sits at (32, 94, 96, 24). 编辑框2 at (136, 96, 232, 20) lies within
// this frame without being a child; its centre2 is 212, inside the check box's 188 to 236, so
// labelOf names it by the check box, eight pixels away.
constexpr UnitId GroupLink = 0x160100b1;     // 分组框4

} // namespace

// One entry per unit, in list order: what it is, where, what differs from its kind's defaults, what it
// binds.
// clang-format off
const WindowDescription OptionsWindow{
    .id = OptionsWindowRef.window,
    .units = {
        {.kind = Kind::Window, .id = OptionsWindowRef.unit,
         .left = 50, .top = 50, .width = 406, .height = 420,
         .settings = WindowSettings{.title = Title, .icon = Picture{assets::QuorvaneIco}, .esc_closes = true},
         .bindings = {{event::Created, onCreated}}},
        {.kind = Kind::CheckBox, .id = 0x160100c2, .name = "选择框6",
         .left = 10, .top = 11, .width = 96, .height = 24, .parent = GroupLink, .tab_stop = true,
         .settings = CheckBoxSettings{.text = gbk("\xb5\xa5\xd7\xf7\xc6\xb7\xc1\xb4\xbd\xd3")}}, // 单作品链接
        {.kind = Kind::RadioBox, .id = 0x160100b5, .name = "单选框4",
         .left = 33, .top = 78, .width = 80, .height = 24, .parent = GroupAudience, .tab_stop = true,
         .settings = RadioBoxSettings{{.text = gbk(" 1 0 0 \xc8\xcb")}}}, //  1 0 0 人
        {.kind = Kind::RadioBox, .id = 0x160100b4, .name = "单选框3",
         .left = 33, .top = 134, .width = 80, .height = 24, .parent = GroupAudience, .tab_stop = true,
         .settings = RadioBoxSettings{{.text = gbk(" 5 0 0 \xc8\xcb")}}, //  5 0 0 人
         .bindings = {{event::Clicked, onRadioClicked}}},
        {.kind = Kind::RadioBox, .id = 0x160100b3, .name = "单选框2",
         .left = 33, .top = 106, .width = 80, .height = 24, .parent = GroupAudience, .tab_stop = true,
         .settings = RadioBoxSettings{{.text = gbk(" 2 0 0 \xc8\xcb")}}}, //  2 0 0 人
        {.kind = Kind::RadioBox, .id = 0x160100b2, .name = "单选框1",
         .left = 33, .top = 50, .width = 80, .height = 24, .parent = GroupAudience, .tab_stop = true,
         .settings = RadioBoxSettings{{.text = gbk(" 5 0 \xc8\xcb")}}}, //  5 0 人
        {.kind = Kind::EditBox, .id = 0x160100b0, .name = "编辑框2",
         .left = 136, .top = 96, .width = 232, .height = 20, .tab_stop = true,
         .settings = EditBoxSettings{}},
        {.kind = Kind::CheckBox, .id = 0x160100ae, .name = "选择框5",
         .left = 31, .top = 145, .width = 80, .height = 24, .parent = GroupEffects, .tab_stop = true,
         .settings = CheckBoxSettings{.text = gbk(" + \xc6\xc0\xc2\xdb")}}, //  + 评论
        {.kind = Kind::CheckBox, .id = 0x160100ad, .name = "选择框4",
         .left = 31, .top = 104, .width = 80, .height = 24, .parent = GroupEffects, .tab_stop = true,
         .settings = CheckBoxSettings{.text = gbk(" + \xb7\xdb\xcb\xbf")}}, //  + 粉丝
        {.kind = Kind::CheckBox, .id = 0x160100ac, .name = "选择框3",
         .left = 31, .top = 70, .width = 80, .height = 24, .parent = GroupEffects, .tab_stop = true,
         .settings = CheckBoxSettings{.text = gbk(" + \xcb\xab\xbb\xf7")}}, //  + 双击
        {.kind = Kind::Label, .id = 0x160100aa, .name = "标签5",
         .left = 64, .top = 40, .width = 256, .height = 24, .parent = GroupAccount,
         // 输入快手ID号码.以下操作为所有作品
         .settings = LabelSettings{.text = gbk("\xca\xe4\xc8\xeb\xbf\xec\xca\xd6ID\xba\xc5\xc2\xeb."
                                               "\xd2\xd4\xcf\xc2\xb2\xd9\xd7\xf7\xce\xaa"
                                               "\xcb\xf9\xd3\xd0\xd7\xf7\xc6\xb7")}},
        {.kind = Kind::RadioBox, .id = 0x160100a6, .name = "单选框6",
         .left = 33, .top = 191, .width = 129, .height = 24, .parent = GroupAudience, .tab_stop = true,
         .settings = RadioBoxSettings{{.text = gbk(" 2 0 0 0 \xc8\xcb")}}, //  2 0 0 0 人
         .bindings = {{event::Clicked, onRadioClicked}}},
        {.kind = Kind::RadioBox, .id = 0x160100a5, .name = "单选框5",
         .left = 33, .top = 163, .width = 119, .height = 24, .parent = GroupAudience, .tab_stop = true,
         .settings = RadioBoxSettings{{.text = gbk(" 1 0 0 0 \xc8\xcb")}}}, //  1 0 0 0 人
        {.kind = Kind::CheckBox, .id = 0x16010096, .name = "选择框2",
         .left = 239, .top = 155, .width = 80, .height = 24, .tab_stop = true,
         .settings = CheckBoxSettings{.text = gbk("\xcb\xf9\xd3\xd0\xd7\xf7\xc6\xb7")}, // 所有作品
         .bindings = {{event::Clicked, onCheckClicked}}},
        {.kind = Kind::CheckBox, .id = 0x16010095, .name = "选择框1",
         .left = 32, .top = 136, .width = 136, .height = 24, .tab_stop = true,
         // 直播人气.挂机人数
         .settings = CheckBoxSettings{.text = gbk("\xd6\xb1\xb2\xa5\xc8\xcb\xc6\xf8."
                                                  "\xb9\xd2\xbb\xfa\xc8\xcb\xca\xfd")},
         .bindings = {{event::Clicked, onCheckClicked}}},
        {.kind = Kind::Label, .id = 0x1601008e, .name = "标签3",
         .left = 43, .top = 25, .width = 63, .height = 24,
         .settings = LabelSettings{.text = gbk("\xbf\xec\xca\xd6ID\xba\xc5\xc2\xeb")}, // 快手ID号码
         .bindings = {{event::Feedback, onIdLabelFeedback}}},
        {.kind = Kind::EditBox, .id = 0x1601008b, .name = "编辑框1",
         .left = 112, .top = 25, .width = 104, .height = 20, .tab_stop = true,
         .settings = EditBoxSettings{}},
        {.kind = Kind::Button, .id = 0x1601002f, .name = "按钮2",
         .left = 236, .top = 328, .width = 108, .height = 32, .tab_stop = true,
         .settings = ButtonSettings{.text = gbk("\xb5\xe3\xbb\xf7\xb5\xc7\xc2\xbc"), // 点击登录
                                    .font = fontRecord({.height = -20, .weight = 700, .char_set = 134})},
         .bindings = {{event::Clicked, onLoginClicked}}},
        {.kind = Kind::GroupBox, .id = GroupAudience, .name = "分组框1",
         .left = 22, .top = 126, .width = 171, .height = 248,
         .children = {0x160100b5, 0x160100b4, 0x160100b3, 0x160100b2, 0x160100a6, 0x160100a5},
         .settings = GroupBoxSettings{}},
        {.kind = Kind::GroupBox, .id = GroupAccount, .name = "分组框2",
         .left = 22, .top = 8, .width = 360, .height = 72,
         .children = {0x160100aa},
         .settings = GroupBoxSettings{}},
        {.kind = Kind::GroupBox, .id = GroupEffects, .name = "分组框3",
         .left = 214, .top = 126, .width = 168, .height = 184,
         .children = {0x160100ae, 0x160100ad, 0x160100ac},
         .settings = GroupBoxSettings{}},
        {.kind = Kind::GroupBox, .id = GroupLink, .name = "分组框4",
         .left = 22, .top = 83, .width = 360, .height = 40,
         .children = {0x160100c2},
         .settings = GroupBoxSettings{}},
    },
};
// clang-format on

} // namespace forms
