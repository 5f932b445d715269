#include "toolkit/qt/images.h"

#include <QCoreApplication>
#include <QPixmap>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

namespace toolkit::qt {

namespace {

std::atomic<int> s_livePictures{0};

// What an image made here holds on to: pixels of its own, or a decoded picture that it shows as it is.
struct Pixels {
    std::shared_ptr<const Image> decoded;
    PixelBytes own;
};

void releasePixels(void* pixels) {
    delete static_cast<Pixels*>(pixels);
    --s_livePictures;
}

// The image frees its pixels, counted, when its last sharer goes.
QImage imageOver(std::unique_ptr<Pixels> pixels, const std::uint8_t* first, int width, int height,
                 QImage::Format format) {
    ++s_livePictures;
    return QImage(first, width, height, static_cast<qsizetype>(width) * 4, format, releasePixels,
                  pixels.release());
}

// A Bgra32 pixel as a word: BGRA bytes are ARGB words on a little-endian machine.
QRgb pixelAt(const Image& image, int x, int y) {
    QRgb word;
    std::memcpy(&word, image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4,
                sizeof word);
    return word;
}

bool isOpaque(const Image& image) {
    for (std::size_t alpha = 3; alpha < image.pixels.size(); alpha += 4)
        if (image.pixels[alpha] != 255)
            return false;
    return true;
}

bool isKeyColour(QRgb pixel, forms::Rgb key) {
    return qRed(pixel) == key.red && qGreen(pixel) == key.green && qBlue(pixel) == key.blue;
}

// The top-left width x height pixels of the picture, with its key colour's pixels fully transparent.
QImage keyedCut(const std::shared_ptr<const Image>& source, forms::Colour keyColour, int width, int height) {
    const bool keyed = !forms::isSystemDefault(keyColour);
    const forms::Rgb key = forms::toRgb(keyColour);
    auto pixels = std::make_unique<Pixels>();
    pixels->own.resize(static_cast<std::size_t>(width) * height * 4);
    auto* out = reinterpret_cast<QRgb*>(pixels->own.data());
    bool opaque = true;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = pixelAt(*source, x, y);
            const bool clear = keyed && isKeyColour(pixel, key);
            opaque = opaque && !clear && qAlpha(pixel) == 255;
            *out++ = clear ? 0 : qPremultiply(pixel);
        }
    }
    const std::uint8_t* first = pixels->own.data();
    return imageOver(std::move(pixels), first, width, height,
                     opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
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

// The decoders read from the top down: rows that decoded are there for any slot that asks for fewer of
// them, and a decode that failed fails again for a slot that asks for more.
bool PictureLoader::Decoded::answers(RowRange wanted) const {
    if (rows.first != wanted.first)
        return false;
    return image ? rows.end >= wanted.end : rows.end <= wanted.end;
}

std::shared_ptr<const Image> PictureLoader::decoded(const forms::Picture& picture, RowRange rows) {
    if (picture.empty())
        return nullptr;
    const auto found = m_decoded.find(picture.bytes.data());
    if (found != m_decoded.end() && found->second.answers(rows))
        return found->second.image;
    std::optional<Image> image = decodePicture(picture.bytes, PixelFormat::Bgra32, rows);
    auto shared = image && !image->empty() ? std::make_shared<const Image>(std::move(*image)) : nullptr;
    m_decoded.insert_or_assign(picture.bytes.data(), Decoded{rows, shared});
    return shared;
}

QImage PictureLoader::load(const forms::Picture& picture, forms::Colour keyColour,
                           std::optional<QSize> shown) {
    const bool cut = shown && !shown->isEmpty();
    const std::shared_ptr<const Image> source =
        decoded(picture, cut ? rowsShownIn(shown->height()) : AllRows);
    if (!source)
        return {};
    const int width = cut ? std::min(source->width, shown->width()) : source->width;
    const int height = cut ? std::min(source->height, shown->height()) : source->height;
    const bool whole = width == source->width && height == source->height;
    if (whole && forms::isSystemDefault(keyColour) && isOpaque(*source)) {
        const std::uint8_t* first = source->pixels.data();
        return imageOver(std::make_unique<Pixels>(Pixels{source, {}}), first, width, height,
                         QImage::Format_RGB32);
    }
    return keyedCut(source, keyColour, width, height);
}

QIcon windowIcon(const forms::Picture& picture) {
    auto& icons = sharedIcons();
    const IconKey key{picture.bytes.data(), picture.bytes.size()};
    if (const auto found = icons.find(key); found != icons.end())
        return found->second;
    if (icons.empty())
        qAddPostRoutine(releaseSharedIcons);
    // The icon outlives every window, so it keeps pixels of its own rather than those of a picture.
    const QImage image = PictureLoader().load(picture).copy();
    const QIcon icon = image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
    icons.emplace(key, icon);
    return icon;
}

int livePictures() {
    return s_livePictures;
}

} // namespace toolkit::qt
