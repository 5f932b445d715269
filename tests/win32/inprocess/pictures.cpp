#include "pictures.h"

#include "checks.h"
#include "quorvane_win32_test_pictures.h"

#include "forms/picture.h"
#include "toolkit/picture.h"
#include "toolkit/win32/bitmaps.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace {

// The start-of-frame marker of a sequential arithmetic-coded JPEG.
bool hasArithmeticFrame(std::span<const std::uint8_t> jpeg) {
    constexpr std::array<std::uint8_t, 2> Sof9 = {0xFF, 0xC9};
    // The whole file is searched; in JPEG scan data every 0xFF byte is followed by a stuffed 0x00,
    // so this pair can only be a frame marker.
    return std::search(jpeg.begin(), jpeg.end(), Sof9.begin(), Sof9.end()) != jpeg.end();
}

} // namespace

void pictureChecks(Checks& checks) {
    checks.begin("arithmetic-coded JPEG");
    // With ||, a failed first check skips the second, and either failure ends the group.
    if (!checks.check(hasArithmeticFrame(fixtures::Arithmetic17x9Jpg), "the fixture is arithmetic-coded") ||
        !checks.check(!hasArithmeticFrame(fixtures::Huffman17x9Jpg), "its twin is Huffman-coded"))
        return;

    const std::optional<toolkit::Image> huffman = toolkit::decodePicture(fixtures::Huffman17x9Jpg);
    checks.check(huffman && huffman->width == 17 && huffman->height == 9,
                 "the Huffman-coded picture decodes");
    // Refusal means an empty optional, not a zero-sized image.
    checks.check(!toolkit::decodePicture(fixtures::Arithmetic17x9Jpg).has_value(),
                 "the arithmetic-coded picture is refused");

    const toolkit::win32::Bitmap shown(forms::Picture{fixtures::Huffman17x9Jpg});
    checks.check(!shown.empty() && shown.width() == 17 && shown.height() == 9,
                 "the Huffman-coded picture fills its slot");
    // The same construction as above, so any difference in the result comes only from the decoder
    // refusing the picture.
    const toolkit::win32::Bitmap refused(forms::Picture{fixtures::Arithmetic17x9Jpg});
    checks.check(refused.empty(), "the arithmetic-coded picture leaves its slot empty");
}
