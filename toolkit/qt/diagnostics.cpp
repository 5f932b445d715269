#include "toolkit/qt/diagnostics.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string_view>

namespace toolkit::qt {

namespace {

constexpr const char* kOutOfMemory = "内存不足，程序无法继续运行。";
constexpr const char* kNoKeymapAtStart = "图形界面无法启动：无法读取键盘布局（内存不足，或显示服务器出错）。";
constexpr const char* kNoKeymapLater = "无法读取键盘布局（内存不足，或显示服务器出错），程序无法继续运行。";

// Qt's words that mean it cannot go on usefully, and the program's own in their place.
struct Ending {
    const char* qtSays;  // the start of Qt's message
    const char* atStart; // while the start window is not up yet
    const char* later;   // afterwards; none where Qt then goes on, or ends, by itself
};

constexpr std::array kEndings{
    // The system gives Qt no thread (too many processes, or no address space for the thread's stack).
    // Part of Qt's start-up then waits for that thread for ever: the D-Bus connection of the
    // accessibility bridge does, while the first window is built.
    Ending{"QThread::start: Thread creation error",
           "图形界面无法启动：系统无法再创建线程（进程数或内存已到上限）。", nullptr},
    // Qt ends the process (with 1) after this when the connection to the X server breaks: the server
    // went away, or the connection got no memory. Before the window is up, the program says so first.
    Ending{"The X11 connection broke",
           "图形界面无法启动：与显示服务器的连接中断（显示服务器已退出，或内存不足）。", nullptr},
    // A window whose picture Qt has no memory for stays black: nothing can be drawn into it.
    Ending{"QImage: out of memory", kOutOfMemory, kOutOfMemory},
    Ending{"QPainter::begin: Paint device returned engine == 0", kOutOfMemory, kOutOfMemory},
    // Without a keymap Qt drops every key: Esc, Tab and typing all go unanswered. The X server holds
    // the keymap, so only a lack of memory or a broken connection keeps Qt from compiling it.
    Ending{"failed to create XKB context", kNoKeymapAtStart, kNoKeymapLater},
    Ending{"failed to compile a keymap", kNoKeymapAtStart, kNoKeymapLater},
    Ending{"failed to create XKB state", kNoKeymapAtStart, kNoKeymapLater},
};

// Qt's last word when it could start no platform at all, which ends with advice to reinstall: the
// platform named does not exist, the display went away since it was checked, or there was no memory
// left to load the platform.
bool isNoPlatform(const QString& message) {
    return message.contains(QLatin1String("no Qt platform plugin could be initialized"));
}

[[noreturn]] void endWithoutMemory() {
    try {
        if (const std::exception_ptr thrown = std::current_exception())
            std::rethrow_exception(thrown);
    } catch (const std::bad_alloc&) {
        endFatally(kOutOfMemory);
    } catch (...) {
    }
    std::abort();
}

} // namespace

std::optional<std::string> lastWordsAfter(QtMsgType type, const QString& message, Stage stage) {
    for (const Ending& ending : kEndings) {
        if (!message.startsWith(QLatin1String(ending.qtSays)))
            continue;
        if (stage == Stage::StartingUp)
            return ending.atStart;
        if (ending.later != nullptr)
            return ending.later;
    }
    if (type != QtFatalMsg)
        return std::nullopt;
    if (isNoPlatform(message))
        return "图形界面无法启动：无法初始化显示平台（平台不存在、显示服务器已不可用或内存不足）。";
    // Any other fatal message, after which Qt would abort: its first line, since the rest is advice.
    return "图形界面无法启动：" + message.section(QLatin1Char('\n'), 0, 0).toStdString();
}

void printInOwnWords(std::string_view words) {
    std::fprintf(stderr, "Quorvane：%.*s\n", static_cast<int>(words.size()), words.data());
}

void endFatally(std::string_view words) {
    printInOwnWords(words);
    std::_Exit(255);
}

void endInOwnWordsOnTermination() {
    std::set_terminate(endWithoutMemory);
}

} // namespace toolkit::qt
