#include "toolkit/qt/font_configuration.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace toolkit::qt {

namespace {

struct ConfigurationRelease {
    void operator()(FcConfig* configuration) const { FcConfigDestroy(configuration); }
};
using Configuration = std::unique_ptr<FcConfig, ConfigurationRelease>;

// fontconfig's own start-up reads its debugging switch (FC_DEBUG) before it parses anything, so that
// the parse itself can be traced; it reads it too when it first normalises a language tag, which is
// all this call is for.
void readDebuggingSwitch() {
    FcStrFree(FcLangNormalize(reinterpret_cast<const FcChar8*>("C")));
}

// A configuration naming no cache folder is completed by fontconfig's own start-up, which adds its
// defaults and warns: such a configuration is left to it.
bool namesCacheFolder(FcConfig* configuration) {
    FcStrList* folders = FcConfigGetCacheDirs(configuration);
    if (folders == nullptr)
        return false;
    const bool named = FcStrListNext(folders) != nullptr;
    FcStrListDone(folders);
    return named;
}

} // namespace

bool loadFontConfiguration() {
    readDebuggingSwitch();
    const Configuration configuration(FcConfigCreate());
    if (!configuration)
        return false;
    // Without a name fontconfig looks for its main file as it does for itself (FONTCONFIG_FILE and
    // FONTCONFIG_PATH included), follows its includes (the user's own files among them) and reports a
    // file it cannot read in its own words. It reports it once more when it loads its default: a
    // broken configuration is rare, and its own fallback is worth keeping.
    if (!FcConfigParseAndLoad(configuration.get(), nullptr, FcTrue) || !namesCacheFolder(configuration.get()))
        return false;
    if (!FcConfigBuildFonts(configuration.get()))
        return false;
    // The current configuration holds a reference of its own.
    return FcConfigSetCurrent(configuration.get()) == FcTrue;
}

} // namespace toolkit::qt
