#pragma once

// The options window's controls as its table gives them, transcribed independently of the program's
// description: the description test, the Qt window test and, through the file options_places prints,
// the Windows build's script all check against this one table.
#include "forms/ids.h"
#include "forms/kind.h"

namespace options_table {

struct Row {
    const char* name;
    forms::Kind kind;
    forms::UnitId id;
    const char* parent;           // empty: the window
    int left, top, width, height; // the place in the parent's client area, and the size
    int windowLeft, windowTop;    // the same place in the window's client area
    bool tabStop;
    const char* text;
};

using forms::Kind;

// In list order.
inline constexpr Row Rows[] = {
    {"选择框6", Kind::CheckBox, 0x160100c2, "分组框4", 10, 11, 96, 24, 32, 94, true, "单作品链接"},
    {"单选框4", Kind::RadioBox, 0x160100b5, "分组框1", 33, 78, 80, 24, 55, 204, true, " 1 0 0 人"},
    {"单选框3", Kind::RadioBox, 0x160100b4, "分组框1", 33, 134, 80, 24, 55, 260, true, " 5 0 0 人"},
    {"单选框2", Kind::RadioBox, 0x160100b3, "分组框1", 33, 106, 80, 24, 55, 232, true, " 2 0 0 人"},
    {"单选框1", Kind::RadioBox, 0x160100b2, "分组框1", 33, 50, 80, 24, 55, 176, true, " 5 0 人"},
    {"编辑框2", Kind::EditBox, 0x160100b0, "", 136, 96, 232, 20, 136, 96, true, ""},
    {"选择框5", Kind::CheckBox, 0x160100ae, "分组框3", 31, 145, 80, 24, 245, 271, true, " + 评论"},
    {"选择框4", Kind::CheckBox, 0x160100ad, "分组框3", 31, 104, 80, 24, 245, 230, true, " + 粉丝"},
    {"选择框3", Kind::CheckBox, 0x160100ac, "分组框3", 31, 70, 80, 24, 245, 196, true, " + 双击"},
    {"标签5", Kind::Label, 0x160100aa, "分组框2", 64, 40, 256, 24, 86, 48, false,
     "输入快手ID号码.以下操作为所有作品"},
    {"单选框6", Kind::RadioBox, 0x160100a6, "分组框1", 33, 191, 129, 24, 55, 317, true, " 2 0 0 0 人"},
    {"单选框5", Kind::RadioBox, 0x160100a5, "分组框1", 33, 163, 119, 24, 55, 289, true, " 1 0 0 0 人"},
    {"选择框2", Kind::CheckBox, 0x16010096, "", 239, 155, 80, 24, 239, 155, true, "所有作品"},
    {"选择框1", Kind::CheckBox, 0x16010095, "", 32, 136, 136, 24, 32, 136, true, "直播人气.挂机人数"},
    {"标签3", Kind::Label, 0x1601008e, "", 43, 25, 63, 24, 43, 25, false, "快手ID号码"},
    {"编辑框1", Kind::EditBox, 0x1601008b, "", 112, 25, 104, 20, 112, 25, true, ""},
    {"按钮2", Kind::Button, 0x1601002f, "", 236, 328, 108, 32, 236, 328, true, "点击登录"},
    {"分组框1", Kind::GroupBox, 0x160100a4, "", 22, 126, 171, 248, 22, 126, false, ""},
    {"分组框2", Kind::GroupBox, 0x160100a9, "", 22, 8, 360, 72, 22, 8, false, ""},
    {"分组框3", Kind::GroupBox, 0x160100ab, "", 214, 126, 168, 184, 214, 126, false, ""},
    {"分组框4", Kind::GroupBox, 0x160100b1, "", 22, 83, 360, 40, 22, 83, false, ""},
};

} // namespace options_table
