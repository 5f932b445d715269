#include "toolkit/font_faces.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace toolkit {

namespace {

// Faces the descriptions may name that fontconfig does not know under those names; the Wine prefix of
// the Windows build reads the same table.
constexpr std::pair<std::string_view, std::string_view> Substitutes[] = {
#define FACE(requested, installed) {requested, installed},
#include "toolkit/font_substitutes.def"
#undef FACE
};

} // namespace

std::string installedFace(std::string_view requestedFace) {
    if (requestedFace.empty())
        return std::string(DefaultGuiFace);
    for (const auto& [name, face] : Substitutes)
        if (name == requestedFace)
            return std::string(face);
    return std::string(requestedFace);
}

int pixelSizeForHeight(int height) {
    if (height == 0)
        return DefaultGuiPixelSize;
    if (height < 0)
        return -height;
    return std::max(1, height * 4 / 5);
}

} // namespace toolkit
