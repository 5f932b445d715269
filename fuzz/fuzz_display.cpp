#include "toolkit/qt/display.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Where the windows go, for any QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY a user's session may hold.
// The input is one byte telling which servers answer (bit 0: X, bit 1: Wayland), then the three
// variables separated by NUL bytes.
namespace {

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

std::string_view nextField(std::string_view& rest) {
    const std::size_t end = rest.find('\0');
    const std::string_view field = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return field;
}

bool namesAPlatform(std::string_view named) {
    return named.find_first_not_of(';') != std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const bool xAnswers = (data[0] & 1) != 0;
    const bool waylandAnswers = (data[0] & 2) != 0;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    toolkit::qt::DisplaySession session;
    session.namedPlatform = nextField(rest);
    session.x11 = nextField(rest);
    session.wayland = nextField(rest);
    // A display that is not set never answers.
    session.x11Answers = [&](const std::string& display) { return xAnswers && !display.empty(); };
    session.waylandAnswers = [&](const std::string& display) { return waylandAnswers && !display.empty(); };

    const toolkit::qt::DisplayChoice choice = toolkit::qt::chooseDisplay(session);
    const bool xLive = xAnswers && !session.x11.empty();
    const bool waylandLive = waylandAnswers && !session.wayland.empty();

    // Either a platform, or the user's own, or a reason: one line ending as a sentence does.
    if (!choice.platform.empty() && !choice.problem.empty())
        fault("both a platform and a reason");
    if (!choice.problem.empty()) {
        if (choice.problem.find_first_of("\n\r") != std::string::npos)
            fault("the reason is more than one line");
        if (!choice.problem.ends_with("。"))
            fault("the reason is no sentence");
    }
    if (namesAPlatform(session.namedPlatform)) {
        if (!choice.platform.empty())
            fault("the user's platform was replaced");
        return 0;
    }
    // The program's own choice: X wherever it answers, else Wayland, else a reason.
    const std::string expected = xLive ? "xcb" : waylandLive ? "wayland" : "";
    if (choice.platform != expected)
        fault("not the display that answers");
    if (expected.empty() == choice.problem.empty())
        fault("a reason without need, or none where needed");
    return 0;
}
