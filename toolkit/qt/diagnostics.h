#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <string>
#include <string_view>

// What the program makes of Qt's own diagnostics. It keeps no log, so most of them are dropped; a few
// mean that Qt cannot go on usefully, and the program then ends in its own words rather than hang,
// show a window that stays black or deaf to the keyboard, or pass on Qt's advice.
namespace toolkit::qt {

// Until the start window has been exposed and drawn, a failure is a failure to start.
enum class Stage { StartingUp, Running };

// The program's last words after this diagnostic, without its name; none where it carries on.
std::optional<std::string> lastWordsAfter(QtMsgType type, const QString& message, Stage stage);

// Prints the program's name and the words on standard error, as one line.
void printInOwnWords(std::string_view words);

// Prints the words as printInOwnWords does and ends the process with -1.
[[noreturn]] void endFatally(std::string_view words);

// Makes an exception that nothing caught (memory that ran out inside Qt or a library's initialiser,
// which are not built to carry exceptions) end the program in its own words.
void endInOwnWordsOnTermination();

} // namespace toolkit::qt
