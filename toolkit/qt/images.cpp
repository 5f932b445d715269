#include "toolkit/qt/images.h"

#include "toolkit/picture.h"

#include <QCoreApplication>
#include <QPixmap>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <utility>

namespace toolkit::qt {

namespace {

std::atomic<int> s_livePictures{0};

void releasePixels(void* pixels) {
    delete[] static_cast<std::uint8_t*>(pixels);
    --s_livePictures;
}

// The image owns a copy of the pixels and frees it, counted, when its last sharer goes.
QImage toQImage(const Image& image) {
    const Image bgra = toBgra32(image);
    if (bgra.empty() || bgra.pixels.empty())
        return {};
    auto* pixels = new std::uint8_t[bgra.pixels.size()];
    std::copy(bgra.pixels.begin(), bgra.pixels.end(), pixels);
    ++s_livePictures;
    // BGRA bytes are Format_ARGB32 words on a little-endian machine.
    return QImage(pixels, bgra.width, bgra.height, bgra.stride(), QImage::Format_ARGB32, releasePixels,
                  pixels);
}

// Icons by the address and length of their bytes, which live in the executable.
using IconKey = std::pair<const std::uint8_t*, std::size_t>;

std::map<IconKey, QIcon>& sharedIcons() {
    static std::map<IconKey, QIcon> icons;
    return icons;
}

void releaseSharedIcons() {
    sharedIcons().clear();
}

} // namespace

QIcon windowIcon(const forms::Picture& picture) {
    auto& icons = sharedIcons();
    const IconKey key{picture.bytes.data(), picture.bytes.size()};
    if (const auto found = icons.find(key); found != icons.end())
        return found->second;
    if (icons.empty())
        qAddPostRoutine(releaseSharedIcons);
    const QImage image = loadPicture(picture);
    const QIcon icon = image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
    icons.emplace(key, icon);
    return icon;
}

int livePictures() {
    return s_livePictures;
}

QImage loadPicture(const forms::Picture& picture, forms::Colour keyColour) {
    if (picture.empty())
        return {};
    const std::optional<Image> decoded = decodePicture(picture.bytes);
    if (!decoded)
        return {};
    return toQImage(applyKeyColour(*decoded, keyColour));
}

} // namespace toolkit::qt
