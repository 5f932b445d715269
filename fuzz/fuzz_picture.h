#pragma once

#include "toolkit/picture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <span>

namespace fuzz {

// The decoders promise either nothing or a complete picture within the size limit; anything in
// between would reach the toolkit as a half-built image, so it counts as a crash here.
[[noreturn]] inline void fault(const char* what) {
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

inline void requireComplete(const toolkit::Image& image, toolkit::PixelFormat format) {
    if (image.width <= 0 || image.height <= 0 || image.width > toolkit::MaxPictureSide ||
        image.height > toolkit::MaxPictureSide)
        fault("size outside the accepted range");
    if (image.format != format)
        fault("unexpected pixel format");
    const std::size_t expected =
        static_cast<std::size_t>(image.stride()) * static_cast<std::size_t>(image.height);
    if (image.pixels.size() != expected)
        fault("pixel buffer does not match the size");
}

// The bits in which `keyed` differs from `opaque` keyed on (red, green, blue), ORed over all pixels:
// zero when every pixel of exactly the key colour turned see-through and every other kept its alpha.
// One pass without branches and without coverage tracing: a comparison traced per pixel would cost
// more than the decoding it checks, and would steer the fuzzer towards the check instead of the decoders.
__attribute__((no_sanitize("coverage"))) inline unsigned
keyedDifference(std::span<const std::uint8_t> opaque, std::span<const std::uint8_t> keyed, bool keying,
                std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    unsigned difference = 0;
    for (std::size_t at = 0; at + 3 < opaque.size(); at += 4) {
        const unsigned isKey = static_cast<unsigned>(keying) & static_cast<unsigned>(opaque[at] == blue) &
                               static_cast<unsigned>(opaque[at + 1] == green) &
                               static_cast<unsigned>(opaque[at + 2] == red);
        const unsigned alpha = opaque[at + 3] & (isKey - 1u);
        difference |= (keyed[at] ^ opaque[at]) | (keyed[at + 1] ^ opaque[at + 1]) |
                      (keyed[at + 2] ^ opaque[at + 2]) | (keyed[at + 3] ^ alpha);
    }
    return difference;
}

// Every pixel of exactly the key colour turns see-through, every other pixel keeps its alpha.
inline void requireKeyed(const toolkit::Image& decoded, const toolkit::Image& keyed, forms::Colour key) {
    requireComplete(keyed, toolkit::PixelFormat::Bgra32);
    if (keyed.width != decoded.width || keyed.height != decoded.height)
        fault("keying changed the size");
    const toolkit::Image opaque = toolkit::toBgra32(decoded);
    if (opaque.pixels.size() != keyed.pixels.size())
        fault("keying changed the pixel buffer's size");
    const forms::Rgb rgb = forms::toRgb(key);
    if (keyedDifference(opaque.pixels, keyed.pixels, !forms::isSystemDefault(key), rgb.red, rgb.green,
                        rgb.blue) != 0)
        fault("key colour applied wrongly");
}

// The bits in which two byte runs of the same length differ, ORed; traced no more than keyedDifference.
__attribute__((no_sanitize("coverage"))) inline unsigned difference(std::span<const std::uint8_t> a,
                                                                    std::span<const std::uint8_t> b) {
    unsigned bits = 0;
    for (std::size_t at = 0; at < a.size(); ++at)
        bits |= a[at] ^ b[at];
    return bits;
}

// A decode of some rows gives a well-formed image of no more rows than asked for, within the size limit;
// where the whole picture decodes, exactly those of its rows that the range covers, byte for byte.
// Damage below the rows asked for need not fail it, but a picture whose whole decodes never fails.
inline void requireRowsOfWhole(std::span<const std::uint8_t> bytes, toolkit::PixelFormat format,
                               const std::optional<toolkit::Image>& whole, toolkit::RowRange rows) {
    const std::optional<toolkit::Image> part =
        toolkit::decodePicture(bytes, toolkit::PixelFormat::Rgb24, rows);
    if (!part) {
        if (whole)
            fault("some rows refused where the whole picture decodes");
        return;
    }
    if (part->width <= 0 || part->width > toolkit::MaxPictureSide || part->height < 0 ||
        part->height > std::max(0, rows.end - std::max(0, rows.first)) || part->format != format ||
        part->pixels.size() !=
            static_cast<std::size_t>(part->stride()) * static_cast<std::size_t>(part->height))
        fault("rows decoded into a malformed image");
    if (!whole)
        return;
    const int first = std::clamp(rows.first, 0, whole->height);
    const int end = std::clamp(rows.end, first, whole->height);
    if (part->width != whole->width || part->height != end - first)
        fault("rows decoded to another size than the whole picture's");
    const std::size_t stride = static_cast<std::size_t>(whole->stride());
    if (difference(part->pixels, std::span(whole->pixels).subspan(first * stride, part->pixels.size())) != 0)
        fault("rows decoded differently from the whole picture's");
}

// As the toolkit loads a picture slot: decode by signature, then apply the slot's key colour. The rows
// that the start button shows are decoded on their own too, and rows from the middle to past the end.
inline std::optional<toolkit::Image> loadLikeTheToolkit(const std::uint8_t* data, std::size_t size,
                                                        toolkit::PixelFormat format,
                                                        std::initializer_list<forms::Colour> keys) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::optional<toolkit::Image> decoded = toolkit::decodePicture(bytes);
    requireRowsOfWhole(bytes, format, decoded, toolkit::rowsShownIn(32));
    if (!decoded)
        return std::nullopt;
    requireRowsOfWhole(bytes, format, decoded, {decoded->height / 2, decoded->height + 7});
    requireComplete(*decoded, format);
    for (const forms::Colour key : keys)
        requireKeyed(*decoded, toolkit::applyKeyColour(*decoded, key), key);
    return decoded;
}

} // namespace fuzz
