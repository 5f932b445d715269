#include "toolkit/qt/display.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace toolkit::qt {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool xServerAnswers(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// A relative Wayland display name is a socket in the user's runtime folder.
std::string waylandSocketPath(const std::string& display) {
    if (display.starts_with('/'))
        return display;
    const std::string runtime = variable("XDG_RUNTIME_DIR");
    return runtime.empty() ? "" : runtime + "/" + display;
}

bool waylandCompositorAnswers(const std::string& display) {
    const std::string path = waylandSocketPath(display);
    sockaddr_un address{};
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answers = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answers;
}

// "xcb", "wayland-egl" or "offscreen:configfile=..." name the platform before any ':', in any case.
std::string platformName(std::string_view entry) {
    std::string name(entry.substr(0, entry.find(':')));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// Qt takes a list such as "wayland;xcb" and starts on the first of its platforms that works.
std::vector<std::string_view> platformEntries(std::string_view named) {
    std::vector<std::string_view> entries;
    while (!named.empty()) {
        const std::size_t end = std::min(named.find(';'), named.size());
        if (end > 0)
            entries.push_back(named.substr(0, end));
        named.remove_prefix(std::min(end + 1, named.size()));
    }
    return entries;
}

// A display name as the user set it, on the one line of a message: control characters would break it.
std::string quoted(std::string display) {
    std::replace_if(
        display.begin(), display.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, '?');
    return "\"" + display + "\"";
}

std::string cannotConnect(const std::string& display) {
    return "无法连接到显示服务器 " + quoted(display) + "。";
}

// Why the platform of one entry cannot show a window; empty when it can, as far as can be known
// before Qt starts it. Platforms other than X and Wayland need no display server of ours to check.
std::string whyUnusable(std::string_view entry, const DisplaySession& session) {
    const std::string name = platformName(entry);
    if (name == "xcb" && !session.x11Answers(session.x11))
        return session.x11.empty() ? "没有可用的显示服务器：DISPLAY 没有设置。" : cannotConnect(session.x11);
    if (name.starts_with("wayland") && !session.waylandAnswers(session.wayland))
        return session.wayland.empty() ? "没有可用的显示服务器：WAYLAND_DISPLAY 没有设置。"
                                       : cannotConnect(session.wayland);
    return "";
}

// The user's list is left to Qt, which walks it as this does; only when no entry can work is the
// reason of each told, once.
DisplayChoice choosePlatformUserNamed(const DisplaySession& session,
                                      const std::vector<std::string_view>& entries) {
    std::string problems;
    for (const std::string_view entry : entries) {
        const std::string problem = whyUnusable(entry, session);
        if (problem.empty())
            return {};
        if (problems.find(problem) == std::string::npos)
            problems += problem;
    }
    return {"", problems};
}

} // namespace

DisplayChoice chooseDisplay(const DisplaySession& session) {
    const std::vector<std::string_view> entries = platformEntries(session.namedPlatform);
    if (!entries.empty())
        return choosePlatformUserNamed(session, entries);
    if (!session.x11.empty() && session.x11Answers(session.x11))
        return {"xcb", ""};
    if (!session.wayland.empty() && session.waylandAnswers(session.wayland))
        return {"wayland", ""};
    if (session.x11.empty() && session.wayland.empty())
        return {"", "没有可用的显示服务器：DISPLAY 和 WAYLAND_DISPLAY 都没有设置。"};
    if (session.wayland.empty())
        return {"", cannotConnect(session.x11)};
    if (session.x11.empty())
        return {"", cannotConnect(session.wayland)};
    return {"", "无法连接到显示服务器 " + quoted(session.x11) + " 或 " + quoted(session.wayland) + "。"};
}

DisplaySession currentSession() {
    return {variable("QT_QPA_PLATFORM"), variable("DISPLAY"), variable("WAYLAND_DISPLAY"), xServerAnswers,
            waylandCompositorAnswers};
}

bool sessionBusKnown() {
    if (!variable("DBUS_SESSION_BUS_ADDRESS").empty())
        return true;
    const std::string runtime = variable("XDG_RUNTIME_DIR");
    struct stat bus {};
    return !runtime.empty() && stat((runtime + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode);
}

} // namespace toolkit::qt
