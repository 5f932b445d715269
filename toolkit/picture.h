#pragma once

#include "forms/colour.h"

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace toolkit {

enum class PixelFormat { Rgb24, Bgra32 };

// Makes a vector's new elements without zeroing them: a decoder writes every byte of its pixels anyway.
template <typename T> struct UninitialisedAllocator : std::allocator<T> {
    template <typename U> struct rebind { using other = UninitialisedAllocator<U>; };
    UninitialisedAllocator() = default;
    template <typename U> UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}

    template <typename U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    template <typename U, typename... Args> void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

using PixelBytes = std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>>;

struct Image {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Bgra32;
    PixelBytes pixels; // rows top to bottom, no padding: width * (3 or 4) bytes per row

    int bytesPerPixel() const { return format == PixelFormat::Rgb24 ? 3 : 4; }
    int stride() const { return width * bytesPerPixel(); }
    bool empty() const { return width <= 0 || height <= 0; }
};

// The largest side a picture may declare; anything larger is refused before any pixel memory is allocated.
inline constexpr int MaxPictureSide = 4096;

// The rows first to end - 1 of a picture, top to bottom. A decoder keeps the part that lies inside the
// picture, so that the image it gives holds rows first to min(end, height) - 1. Where that is none (an
// empty range, or one past the picture's end), the image has the picture's width and no rows.
struct RowRange {
    int first = 0;
    int end = MaxPictureSide;
    friend bool operator==(const RowRange&, const RowRange&) = default;
};

inline constexpr RowRange AllRows{};

// The rows a slot `slotHeight` pixels tall can ever show of a picture drawn from its top-left corner:
// the image button's picture only moves down and right when pressed, so no row below the slot's height
// comes into view. A slot without a height yet shows the whole picture.
RowRange rowsShownIn(int slotHeight);

// The decoders read a picture only as far as the last row kept, and none of its rows when they keep
// none. Data past that is not decoded, so it cannot make a decode fail, except where the picture as a
// whole is read first: a progressive JPEG and an interlaced PNG spread every row over the whole file,
// and a PNG's chunks are walked to its end, their checksums checked, before any row is decoded.

// libjpeg from memory -> Rgb24 rows, or Bgra32 with alpha 255 straight from the decoder.
std::optional<Image> decodeJpeg(std::span<const std::uint8_t> data, PixelFormat format = PixelFormat::Rgb24,
                                RowRange rows = AllRows);
// libpng row by row -> Bgra32; only 8-bit red, green, blue and alpha, interlaced or not.
std::optional<Image> decodePng(std::span<const std::uint8_t> data, RowRange rows = AllRows);
// The one 32x32, 32-bpp image -> Bgra32.
std::optional<Image> decodeIco(std::span<const std::uint8_t> data, RowRange rows = AllRows);
// By signature: JPEG (Rgb24, or Bgra32 when asked for), PNG or ICO (Bgra32).
std::optional<Image> decodePicture(std::span<const std::uint8_t> data,
                                   PixelFormat jpegFormat = PixelFormat::Rgb24, RowRange rows = AllRows);

Image toBgra32(const Image& image); // Rgb24 -> Bgra32 (alpha 255); Bgra32 unchanged

// Pixels whose red, green and blue equal the key colour (0x00BBGGRR) become fully transparent (alpha 0).
// SystemDefault (0xFF000000) as key means no key colour. Returns a Bgra32 image.
Image applyKeyColour(const Image& image, forms::Colour key);

} // namespace toolkit
