// Writes the program's own icon, decoded from the very bytes the program embeds, as a PNG for the
// desktop's icon theme: the menu shows the picture the windows show, and the repository holds it once.
#include "quorvane_artwork.h"
#include "toolkit/picture.h"

#include <png.h>

#include <cstdio>

namespace {

bool writePng(const toolkit::Image& image, const char* path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_BGRA;
    if (png_image_write_to_file(&png, path, 0, image.pixels.data(), image.stride(), nullptr) != 0)
        return true;
    std::fprintf(stderr, "%s: %s\n", path, png.message);
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    const std::optional<toolkit::Image> icon = toolkit::decodeIco(assets::QuorvaneIco);
    if (!icon) {
        std::fprintf(stderr, "the embedded icon cannot be decoded\n");
        return 1;
    }
    return writePng(*icon, argv[1]) ? 0 : 1;
}
