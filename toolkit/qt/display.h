#pragma once

#include <functional>
#include <string>

namespace toolkit::qt {

// What the toolkit finds of the desktop session it is started in: the platform a user named through
// Qt's own QT_QPA_PLATFORM, the X and Wayland displays, and whether a server answers on each.
struct DisplaySession {
    std::string namedPlatform;
    std::string x11;
    std::string wayland;
    std::function<bool(const std::string&)> x11Answers;
    std::function<bool(const std::string&)> waylandAnswers;
};

// Where the windows go. An X server that answers is preferred, in a Wayland session too (through its
// X server), since only there can a window be centred and brought forward; without one the Wayland
// compositor serves. A platform the user named stays the user's choice.
struct DisplayChoice {
    std::string platform; // the platform to start Qt on; empty: the one the user named
    std::string problem;  // why no window can be shown, in the program's language; empty when one can
};

DisplayChoice chooseDisplay(const DisplaySession& session);

// The session this process runs in.
DisplaySession currentSession();

// Whether a D-Bus session bus is known to this process. Without one, libdbus would start a daemon of
// its own on the first connection (autolaunch), which the program never wants.
bool sessionBusKnown();

} // namespace toolkit::qt
