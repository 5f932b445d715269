#pragma once

namespace toolkit::qt {

// Loads fontconfig's configuration and font set and makes them current, before Qt asks fontconfig
// for them. The configuration is the one fontconfig itself would load (the system's fonts.conf with
// everything it includes, the user's own configuration, or the file named in FONTCONFIG_FILE), but
// without the scan of the system's configuration templates that fontconfig's own start-up adds,
// which only tools listing the configuration use and which costs an eighth of the program's start-up.
// Returns whether it made a configuration current; when it did not, fontconfig loads its own default
// (or its fallback) at Qt's first request, as it always does.
bool loadFontConfiguration();

} // namespace toolkit::qt
