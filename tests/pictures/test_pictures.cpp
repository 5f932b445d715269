/*
 * Tests the toolkit's JPEG, PNG and ICO decoders, its pixel conversions and key-colour step, and
 * the Qt picture loader. It uses the program's artwork from the assets namespace and also pictures
 * built here byte by byte. The helpers at the top build well-formed PNGs with zlib and correct
 * CRCs, JPEGs with libjpeg's encoder, and 32 x 32 icons. Other helpers change a single byte or
 * field, so each refusal test depends on one property. Each `_data` slot fills a QtTest table that
 * the slot of the same name reads with QFETCH. Partial decodes are compared with the same picture
 * decoded whole.
 */
#include "toolkit/picture.h"
#include "toolkit/qt/images.h"

#include "quorvane_artwork.h"

#include <QByteArray>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include <jpeglib.h>
#include <zlib.h>

using toolkit::Image;
using toolkit::PixelFormat;
using toolkit::RowRange;

namespace {

enum class Decoder { Jpeg, Png, Ico };

// Views the QByteArray's bytes without copying them, so the span is only usable while `data` is
// alive and unchanged.
std::span<const std::uint8_t> bytesOf(const QByteArray& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())};
}

// The opposite of bytesOf: copies the span into a QByteArray that owns its bytes, so table rows
// can hold the assets and change them.
QByteArray copyOf(std::span<const std::uint8_t> data) {
    return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}

// Used only to put the decoder's name into generated row names such as "png garbage".
const char* nameOf(Decoder decoder) {
    switch (decoder) {
    case Decoder::Jpeg: return "jpeg";
    case Decoder::Png: return "png";
    case Decoder::Ico: return "ico";
    }
    return "?";
}

// Lets one table row pick its decoder by value, so the same input can be run through each of the
// three decoders.
std::optional<Image> decodeWith(Decoder decoder, std::span<const std::uint8_t> data) {
    switch (decoder) {
    case Decoder::Jpeg: return toolkit::decodeJpeg(data);
    case Decoder::Png: return toolkit::decodePng(data);
    case Decoder::Ico: return toolkit::decodeIco(data);
    }
    // Reached only if `decoder` holds a value outside the three enumerators.
    return std::nullopt;
}

// The channels are widened to int, so QCOMPARE against int expectations and sums such as `alpha !=
// 255` work without byte casts.
struct Bgra {
    int blue = 0;
    int green = 0;
    int red = 0;
    int alpha = 0;
};

// Requires a Bgra32 image: the pixel starts at y * stride + x * 4, and its bytes are blue, green,
// red and alpha in that order. For example, x = 2 and y = 1 with a stride of 44 reads bytes 52 to
// 55.
Bgra bgraAt(const Image& image, int x, int y) {
    const std::size_t at = static_cast<std::size_t>(y) * image.stride() + static_cast<std::size_t>(x) * 4;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

// Requires an Rgb24 image (3 bytes a pixel). Only an exact 255 in all three channels counts, which
// is the comparison the white key colour makes.
bool isWhiteRgb(const Image& image, int x, int y) {
    const std::size_t at = static_cast<std::size_t>(y) * image.stride() + static_cast<std::size_t>(x) * 3;
    return image.pixels[at] == 255 && image.pixels[at + 1] == 255 && image.pixels[at + 2] == 255;
}

// Writes the most significant byte first, as PNG lengths, dimensions and CRCs are stored. For
// example, 0x01020304 becomes 01 02 03 04.
void putBigEndian32(QByteArray& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(static_cast<char>((value >> shift) & 0xFF));
}

// Writes the low byte first, as ICO and bitmap headers store their fields. Bits above `bytes`
// bytes are dropped, so 0x12345678 with 2 bytes becomes 78 56.
void putLittleEndian(QByteArray& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Overwrites bytes in place rather than appending. `at + bytes` must lie within `out`, because
// QByteArray's operator[] does not grow the array.
void setLittleEndian(QByteArray& out, qsizetype at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Builds one PNG chunk: a big-endian body length, the four-letter type, the body, then the CRC-32
// of the type and body together. The length is not part of the CRC, which is why the type and body
// are joined first.
void appendPngChunk(QByteArray& out, const char* type, const QByteArray& body) {
    putBigEndian32(out, static_cast<std::uint32_t>(body.size()));
    const QByteArray typed = QByteArray(type, 4) + body;
    out.append(typed);
    putBigEndian32(out, static_cast<std::uint32_t>(
                            crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), typed.size())));
}

// Holds the IHDR fields that the tests vary. The defaults (8 bits, colour type 6, not interlaced)
// are the PNG standard's 8-bit RGBA.
struct PngLayout {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = 8;
    int colourType = 6;
    bool interlaced = false;
    QByteArray palette; // a PLTE chunk's body, where there is one
};

// A well-formed PNG with valid checksums, so that only the property under test can make it unacceptable.
// `raw` is the image data before compression: each scanline with its filter byte in front.
QByteArray pngFile(const PngLayout& layout, const QByteArray& raw) {
    // The eight-byte PNG signature is followed by IHDR, an optional PLTE, a single IDAT and an
    // empty IEND.
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    putBigEndian32(header, layout.width);
    putBigEndian32(header, layout.height);
    header.append(static_cast<char>(layout.bitDepth));
    header.append(static_cast<char>(layout.colourType));
    // These are the compression-method and filter-method bytes, both 0, the only values the PNG
    // standard defines.
    header.append(QByteArray(2, '\0'));
    header.append(static_cast<char>(layout.interlaced ? 1 : 0));
    appendPngChunk(png, "IHDR", header);
    if (!layout.palette.isEmpty())
        appendPngChunk(png, "PLTE", layout.palette);
    // compressBound gives an upper limit for the deflated size, and compress replaces packedSize
    // with the actual length, which is why the buffer is resized afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    QByteArray packed(static_cast<qsizetype>(packedSize), '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
             reinterpret_cast<const Bytef*>(raw.constData()), static_cast<uLong>(raw.size()));
    packed.resize(static_cast<qsizetype>(packedSize));
    appendPngChunk(png, "IDAT", packed);
    appendPngChunk(png, "IEND", {});
    return png;
}

// Each raw scanline with the filter byte "none" in front.
QByteArray unfiltered(const QList<QByteArray>& rows) {
    QByteArray raw;
    for (const QByteArray& row : rows)
        raw.append('\0').append(row);
    return raw;
}

// `rows` are the raw scanlines without their filter bytes.
QByteArray makePng(std::uint32_t width, std::uint32_t height, int bitDepth, int colourType,
                   const QList<QByteArray>& rows) {
    // Always non-interlaced and without a palette; the tests that need either call pngFile
    // directly.
    return pngFile({width, height, bitDepth, colourType}, unfiltered(rows));
}

// A picture in which every pixel differs from its neighbours, so that a row or a pixel put in the wrong
// place shows. `bytesPerPixel` bytes a pixel, of any meaning.
QList<QByteArray> patternRows(int width, int height, int bytesPerPixel) {
    // The byte for channel c of pixel (x, y) is (29x + 71y + 113c) mod 256. For example, (1, 0, 0)
    // gives 29, (0, 1, 0) gives 71 and (0, 1, 1) gives 184, so neighbouring pixels and channels
    // never repeat.
    QList<QByteArray> rows;
    for (int y = 0; y < height; ++y) {
        QByteArray row;
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < bytesPerPixel; ++c)
                row.append(static_cast<char>((x * 29 + y * 71 + c * 113) & 0xFF));
        }
        rows.append(row);
    }
    return rows;
}

// The same scanlines in Adam7's seven passes: each pass a smaller picture of every 8th, 4th or 2nd pixel,
// and a pass without pixels left out whole.
QByteArray adam7(const QList<QByteArray>& rows, int width, int bytesPerPixel) {
    struct Pass {
        int x, y, dx, dy;
    };
    // Each pass is the Adam7 origin (x, y) and step (dx, dy). Pass 1 takes columns 0, 8, 16 and so
    // on of rows 0, 8, 16 and so on, and the last pass takes every column of the odd rows.
    constexpr std::array<Pass, 7> passes = {
        {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    QByteArray raw;
    for (const Pass& pass : passes) {
        if (pass.x >= width)
            continue;
        // A pass whose first row lies below the picture adds nothing, because this loop never
        // runs; each row that it does emit starts with filter byte 0.
        for (qsizetype y = pass.y; y < rows.size(); y += pass.dy) {
            raw.append('\0');
            for (int x = pass.x; x < width; x += pass.dx)
                raw.append(rows[y].mid(qsizetype{x} * bytesPerPixel, bytesPerPixel));
        }
    }
    return raw;
}

// Neither side is a multiple of 8, so the Adam7 passes come out with uneven numbers of rows and
// columns.
constexpr int PatternWidth = 11;
constexpr int PatternHeight = 21;

// An 11 x 21 RGBA picture of the pattern. The interlaced and plain versions carry the same pixels,
// which is what interlacedPngMatchesItsPlainTwin relies on.
QByteArray patternPng(bool interlaced) {
    const QList<QByteArray> rows = patternRows(PatternWidth, PatternHeight, 4);
    const PngLayout layout{PatternWidth, PatternHeight, 8, 6, interlaced, {}};
    return pngFile(layout, interlaced ? adam7(rows, PatternWidth, 4) : unfiltered(rows));
}

// The pattern with a filter type that does not exist (7) in front of scanline `y`: the checksums are
// right, but libpng refuses the row once it inflates it.
QByteArray patternPngWithBadRow(int y, bool interlaced) {
    const QList<QByteArray> rows = patternRows(PatternWidth, PatternHeight, 4);
    QByteArray raw = interlaced ? adam7(rows, PatternWidth, 4) : unfiltered(rows);
    // Non-interlaced, scanline y starts at y * (1 + 4 * width); interlaced, the last pass holds the odd
    // rows whole, at the end of the data.
    const qsizetype lineBytes = 1 + 4 * PatternWidth;
    // Non-interlaced with y = 12, at is 12 * 45 = 540. Interlaced with y = 19, PatternHeight / 2 -
    // y / 2 is 10 - 9 = 1, so at is the first byte of the last 45-byte line.
    const qsizetype at = interlaced ? raw.size() - (PatternHeight / 2 - y / 2) * lineBytes : y * lineBytes;
    // Filter types only go up to 4, so 7 is invalid, but the deflated stream and every CRC stay
    // valid.
    raw[at] = 7;
    return pngFile({PatternWidth, PatternHeight, 8, 6, interlaced, {}}, raw);
}

// A JPEG from libjpeg's own encoder; `colourAt` gives the red-green-blue of each pixel and `configure`
// sets the encoder up after its defaults (a baseline picture of quality 95 unless it says otherwise).
template <typename ColourAt, typename Configure>
QByteArray makeJpeg(int width, int height, ColourAt colourAt, Configure configure) {
    // The library's default error manager is used, so an encoder error goes through libjpeg's
    // standard error exit instead of returning here.
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // A null buffer makes libjpeg allocate the output itself with malloc. The bytes are copied
    // into a QByteArray before that buffer is released with std::free.
    jpeg_mem_dest(&encoder, &buffer, &size);
    encoder.image_width = static_cast<JDIMENSION>(width);
    encoder.image_height = static_cast<JDIMENSION>(height);
    // The encoder takes 3 samples a pixel in red, green, blue order, which is the order colourAt
    // returns.
    encoder.input_components = 3;
    encoder.in_color_space = JCS_RGB;
    // jpeg_set_defaults resets quality, scan script and sampling, so `configure` has to run after
    // it or its settings would be lost.
    jpeg_set_defaults(&encoder);
    configure(encoder);
    jpeg_start_compress(&encoder, TRUE);
    // One scanline buffer is reused for each row and written one row at a time.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::array<JSAMPLE, 3> rgb = colourAt(x, y);
            std::copy(rgb.begin(), rgb.end(), row.begin() + x * 3);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&encoder, rows, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    QByteArray jpeg(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return jpeg;
}

template <typename ColourAt> QByteArray makeJpeg(int width, int height, ColourAt colourAt) {
    return makeJpeg(width, height, colourAt,
                    [](jpeg_compress_struct& encoder) { jpeg_set_quality(&encoder, 95, TRUE); });
}

// Rows 0 to 7 are red and rows 8 to 15 are blue, so the colour edge falls exactly on the boundary
// between 8 x 8 blocks.
std::array<JSAMPLE, 3> redAboveBlue(int, int y) {
    return y < 8 ? std::array<JSAMPLE, 3>{255, 0, 0} : std::array<JSAMPLE, 3>{0, 0, 255};
}

// A progressive 16 x 16 JPEG of red above blue in `scans` scans: the DC coefficients of all three
// components first, then one AC coefficient of one component per scan (at most 190 scans). Each 8 x 8
// block is of one colour, so the DC scan alone already gives the whole picture.
QByteArray makeProgressiveJpeg(int scans) {
    // The vector value-initialises each jpeg_scan_info to zero. This gives scan 0
    // component_index[0] = 0, Ss = Se = 0 (DC only) and Ah = Al = 0 (no successive approximation);
    // `scans` must be at least 1.
    std::vector<jpeg_scan_info> script(static_cast<std::size_t>(scans));
    script[0].comps_in_scan = 3;
    script[0].component_index[1] = 1;
    script[0].component_index[2] = 2;
    for (int i = 1; i < scans; ++i) {
        script[i].comps_in_scan = 1;
        // Scan i sends coefficient (i - 1) / 3 + 1 of component (i - 1) % 3. For example, i = 1
        // sends coefficient 1 of component 0, i = 4 sends coefficient 2 of component 0, and i =
        // 189 sends coefficient 63 of component 2, the last one, which is where the limit of 190
        // comes from.
        script[i].component_index[0] = (i - 1) % 3;
        script[i].Ss = script[i].Se = (i - 1) / 3 + 1;
    }
    // `script` is captured by reference and used through scan_info. It stays alive because
    // makeJpeg finishes compressing before this function returns.
    return makeJpeg(16, 16, redAboveBlue, [&](jpeg_compress_struct& encoder) {
        encoder.scan_info = script.data();
        encoder.num_scans = scans;
    });
}

// The icon as the program stores it: one 32 x 32 entry, a bottom-up BGRA bitmap and its AND mask.
// `colour` gives the BGRA of each pixel, top row first; `masked` says which pixels the AND mask marks.
template <typename ColourAt, typename MaskedAt> QByteArray makeIco(ColourAt colour, MaskedAt masked) {
    constexpr int side = 32;
    QByteArray bitmap;
    // This is the 40-byte bitmap header: its size, width 32 and height 64, twice the side because
    // the colour rows and the mask rows are counted together. Then come 1 plane, 32 bits a pixel,
    // no compression, and the image size 4096 + 128 = 4224.
    putLittleEndian(bitmap, 40, 4);
    putLittleEndian(bitmap, side, 4);
    putLittleEndian(bitmap, side * 2, 4);
    putLittleEndian(bitmap, 1, 2);
    putLittleEndian(bitmap, 32, 2);
    putLittleEndian(bitmap, 0, 4);
    putLittleEndian(bitmap, side * side * 4 + side * 4, 4);
    // These are the two resolution fields and the two colour-count fields, all left at zero.
    bitmap.append(QByteArray(16, '\0'));
    // The colour rows go from the bottom row (y = 31) up to the top row. Each pixel is written as
    // a little-endian 32-bit value, so 0xAARRGGBB lands as bytes B, G, R, A.
    for (int y = side - 1; y >= 0; --y) {
        for (int x = 0; x < side; ++x)
            putLittleEndian(bitmap, colour(x, y), 4);
    }
    for (int y = side - 1; y >= 0; --y) {
        std::uint32_t bits = 0;
        for (int x = 0; x < side; ++x)
            bits |= masked(x, y) ? (1u << (31 - x)) : 0u;
        putBigEndian32(bitmap, bits);
    }
    QByteArray ico;
    // The file header has reserved 0, type 1 (icon) and one image. The 16-byte directory entry
    // follows, so the bitmap starts at 6 + 16 = 22, as IcoBitmap says.
    putLittleEndian(ico, 0, 2);
    putLittleEndian(ico, 1, 2);
    putLittleEndian(ico, 1, 2);
    // The entry's width and height bytes are 32, followed by a colour count of 0 and a reserved
    // byte of 0.
    ico.append(static_cast<char>(side)).append(static_cast<char>(side)).append(QByteArray(2, '\0'));
    putLittleEndian(ico, 1, 2);
    putLittleEndian(ico, 32, 2);
    putLittleEndian(ico, static_cast<std::uint32_t>(bitmap.size()), 4);
    putLittleEndian(ico, 22, 4);
    return ico + bitmap;
}

// Where the frame header's fields start in a baseline JPEG: precision, height, width, components.
qsizetype jpegFrameFields(const QByteArray& jpeg) {
    // Finds the first FF C0 byte pair, a baseline frame marker. Skipping the 2 marker bytes and 2
    // length bytes lands on the precision byte; height is at +1, width at +3 and the component
    // count at +5 from there. The result is -1 when there is no such pair.
    const qsizetype marker = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    return marker < 0 ? -1 : marker + 4;
}

// IcoEntry is the offset of the single directory entry and IcoBitmap the offset of its bitmap
// header, which the refusal tests add field offsets to.
constexpr qsizetype IcoEntry = 6;
constexpr qsizetype IcoBitmap = 22;

// `data` is taken by value, so the caller's array is left unchanged. Every bit of the byte is
// inverted, which changes it whatever its value.
QByteArray flipped(QByteArray data, qsizetype at) {
    data[at] = static_cast<char>(~data[at]);
    return data;
}

QByteArray withByte(QByteArray data, qsizetype at, int value) {
    data[at] = static_cast<char>(value);
    return data;
}

QByteArray withLittleEndian(QByteArray data, qsizetype at, std::uint32_t value, int bytes) {
    setLittleEndian(data, at, value, bytes);
    return data;
}

// Height and width are each two big-endian bytes, so values up to 65535 fit, including 60000.
QByteArray withJpegSize(QByteArray jpeg, int width, int height) {
    const qsizetype fields = jpegFrameFields(jpeg);
    jpeg[fields + 1] = static_cast<char>(height >> 8);
    jpeg[fields + 2] = static_cast<char>(height & 0xFF);
    jpeg[fields + 3] = static_cast<char>(width >> 8);
    jpeg[fields + 4] = static_cast<char>(width & 0xFF);
    return jpeg;
}

QList<QByteArray> rgbaRows(int width, int height) {
    // Every byte is 0x7F, which only fills rows of the right length where the tests need row data
    // and not particular pixels.
    return QList<QByteArray>(height, QByteArray(width * 4, '\x7F'));
}

// Rows first to end - 1 of an image, as its own bytes.
toolkit::PixelBytes rowsOf(const Image& image, int first, int end) {
    // `first` and `end` must already lie in 0 to height with first <= end. verifyRowsOfWhole
    // clamps them before calling this.
    const auto stride = static_cast<std::ptrdiff_t>(image.stride());
    return toolkit::PixelBytes(image.pixels.begin() + first * stride, image.pixels.begin() + end * stride);
}

// What a decode of `rows` must give, next to the whole picture decoded: the same width and format, and
// the rows of the range that lie in the picture, byte for byte.
void verifyRowsOfWhole(const std::optional<Image>& part, const Image& whole, RowRange rows) {
    QVERIFY(part.has_value());
    // The range is clamped to the whole picture. With height 248, {240, 400} becomes rows 240 to
    // 247, {-5, 4} becomes 0 to 3, and the reversed {20, 10} becomes the empty 20 to 20, so the
    // part must have height 0.
    const int first = std::clamp(rows.first, 0, whole.height);
    const int end = std::clamp(rows.end, first, whole.height);
    QCOMPARE(part->width, whole.width);
    QCOMPARE(part->height, end - first);
    QVERIFY(part->format == whole.format);
    QVERIFY(part->pixels == rowsOf(whole, first, end));
}

} // namespace

// These declarations let the enum and the two toolkit types go through addColumn and QFETCH in the
// data-driven tests.
Q_DECLARE_METATYPE(Decoder)
Q_DECLARE_METATYPE(PixelFormat)
Q_DECLARE_METATYPE(RowRange)

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs each private slot as a test. A slot ending in `_data` fills the table that the
    // slot of the same name without that ending reads with QFETCH.
    void artworkDecodes_data();
    void artworkDecodes();
    void backgroundHasExactWhiteUnderTheButtonAndElsewhere();
    void buttonPictureIsOpaqueAndFreeOfItsKeyColour();
    void iconHasSeeThroughCornersAndAnOpaqueMark();
    void jpegDecodesToRgbInRowOrder();
    void progressiveJpegDecodes_data();
    void progressiveJpegDecodes();
    void pngDecodesToBgraInRowOrder();
    void icoRowsAreStoredBottomUp();
    void icoAlpha_data();
    void icoAlpha();
    void toBgra32SwapsChannelsAndAddsOpaqueAlpha();
    void jpegDecodesStraightToBgra();
    void windowPicturesAreCutKeyedAndOpaqueWhereTheyCanBe_data();
    void windowPicturesAreCutKeyedAndOpaqueWhereTheyCanBe();
    void undecodablePictureLoadsAsAnEmptySlot();
    void keyColour_data();
    void keyColour();
    void keyColourOnBackgroundClearsExactlyTheWhitePixels();
    void brokenInputIsRefused_data();
    void brokenInputIsRefused();
    void rowRangeGivesThoseRowsOfTheWhole_data();
    void rowRangeGivesThoseRowsOfTheWhole();
    void interlacedPngMatchesItsPlainTwin_data();
    void interlacedPngMatchesItsPlainTwin();
    void damageAndTheRowsAsked_data();
    void damageAndTheRowsAsked();
    void slotsShowTheTopRowsOfTheirHeight_data();
    void slotsShowTheTopRowsOfTheirHeight();
    void loaderDecodesAgainForMoreRowsThanItHas();
};

void TestPictures::artworkDecodes_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<Decoder>("decoder");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<PixelFormat>("format");
    // The JPEG decoder gives 3 bytes a pixel by default, while PNG and ICO give BGRA.
    QTest::newRow("background jpeg") << copyOf(assets::BackgroundJpg) << Decoder::Jpeg << 248 << 248
                                     << PixelFormat::Rgb24;
    QTest::newRow("button png") << copyOf(assets::ButtonPng) << Decoder::Png << 345 << 323
                                << PixelFormat::Bgra32;
    QTest::newRow("icon") << copyOf(assets::QuorvaneIco) << Decoder::Ico << 32 << 32 << PixelFormat::Bgra32;
}

void TestPictures::artworkDecodes() {
    QFETCH(QByteArray, data);
    QFETCH(Decoder, decoder);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(PixelFormat, format);
    const std::optional<Image> direct = decodeWith(decoder, bytesOf(data));
    QVERIFY(direct.has_value());
    QCOMPARE(direct->width, width);
    QCOMPARE(direct->height, height);
    QVERIFY(direct->format == format);
    // The pixel buffer must be exactly stride * height, with no padding after the last row, which
    // other tests rely on when they index pixels directly.
    QCOMPARE(direct->pixels.size(), static_cast<std::size_t>(direct->stride()) * height);
    // Picking the decoder from the data's own signature has to give the same bytes as calling the
    // matching decoder directly.
    const std::optional<Image> bySignature = toolkit::decodePicture(bytesOf(data));
    QVERIFY(bySignature.has_value());
    QVERIFY(bySignature->pixels == direct->pixels);
}

void TestPictures::backgroundHasExactWhiteUnderTheButtonAndElsewhere() {
    const std::optional<Image> background = toolkit::decodeJpeg(assets::BackgroundJpg);
    QVERIFY(background.has_value());
    int whiteInFace = 0;
    // Checks the 88 x 32 area at the top left, where the start button's pictures are cut from. At
    // least half of its 2816 pixels must be exactly white.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 88; ++x)
            whiteInFace += isWhiteRgb(*background, x, y);
    }
    int whiteInLowerRight = 0;
    // The lower-right quarter, rows and columns 124 to 247, must hold at least 1000 exactly white
    // pixels.
    for (int y = 124; y < 248; ++y) {
        for (int x = 124; x < 248; ++x)
            whiteInLowerRight += isWhiteRgb(*background, x, y);
    }
    QVERIFY2(whiteInFace >= 88 * 32 / 2, qPrintable(QString::number(whiteInFace)));
    QVERIFY2(whiteInLowerRight >= 1000, qPrintable(QString::number(whiteInLowerRight)));
}

void TestPictures::buttonPictureIsOpaqueAndFreeOfItsKeyColour() {
    const std::optional<Image> button = toolkit::decodePng(assets::ButtonPng);
    QVERIFY(button.has_value());
    int translucent = 0;
    int keyColoured = 0;
    for (int y = 0; y < button->height; ++y) {
        for (int x = 0; x < button->width; ++x) {
            const Bgra pixel = bgraAt(*button, x, y);
            translucent += pixel.alpha != 255;
            // 0xEC in all three channels is the key colour the normal picture is loaded with in
            // the window test, so any such pixel would turn see-through.
            keyColoured += pixel.red == 0xEC && pixel.green == 0xEC && pixel.blue == 0xEC;
        }
    }
    QCOMPARE(translucent, 0);
    QCOMPARE(keyColoured, 0);
}

void TestPictures::iconHasSeeThroughCornersAndAnOpaqueMark() {
    const std::optional<Image> icon = toolkit::decodeIco(assets::QuorvaneIco);
    QVERIFY(icon.has_value());
    // Checks two opposite corners as fully transparent, then an opaque, fully red centre, and a
    // pixel at (5, 16) that is opaque and redder than it is blue.
    QCOMPARE(bgraAt(*icon, 0, 0).alpha, 0);
    QCOMPARE(bgraAt(*icon, 31, 31).alpha, 0);
    const Bgra centre = bgraAt(*icon, 16, 16);
    QCOMPARE(centre.alpha, 255);
    QCOMPARE(centre.red, 255);
    const Bgra tile = bgraAt(*icon, 5, 16);
    QCOMPARE(tile.alpha, 255);
    QVERIFY(tile.red > tile.blue);
}

void TestPictures::jpegDecodesToRgbInRowOrder() {
    const QByteArray jpeg = makeJpeg(16, 16, redAboveBlue);
    const std::optional<Image> image = toolkit::decodeJpeg(bytesOf(jpeg));
    QVERIFY(image.has_value());
    QVERIFY(image->format == PixelFormat::Rgb24);
    const auto channel = [&](int x, int y, int c) {
        // Rgb24 keeps red at c = 0 and blue at c = 2. Row 2 lies in the red blocks and row 13 in
        // the blue ones.
        return int{image->pixels[static_cast<std::size_t>(y) * image->stride() + x * 3 + c]};
    };
    for (int x : {0, 7, 15}) {
        // The 230 and 30 bounds allow for JPEG's lossy coding while still telling red from blue,
        // for columns at the left edge, at a block edge and at the right edge.
        QVERIFY(channel(x, 2, 0) > 230 && channel(x, 2, 2) < 30);
        QVERIFY(channel(x, 13, 2) > 230 && channel(x, 13, 0) < 30);
    }
}

void TestPictures::progressiveJpegDecodes_data() {
    QTest::addColumn<int>("scans");
    QTest::newRow("10 scans, as encoders write them") << 10;
    // 100 is the largest scan count these tests expect decodeJpeg to accept; 101 and 190 appear
    // among the refused inputs.
    QTest::newRow("100 scans, the most accepted") << 100;
}

void TestPictures::progressiveJpegDecodes() {
    QFETCH(int, scans);
    const std::optional<Image> image = toolkit::decodeJpeg(bytesOf(makeProgressiveJpeg(scans)));
    QVERIFY(image.has_value());
    const auto channel = [&](int x, int y, int c) {
        return int{image->pixels[static_cast<std::size_t>(y) * image->stride() + x * 3 + c]};
    };
    for (int x : {0, 7, 15}) {
        QVERIFY(channel(x, 2, 0) > 230 && channel(x, 2, 2) < 30);
        QVERIFY(channel(x, 13, 2) > 230 && channel(x, 13, 0) < 30);
    }
}

void TestPictures::pngDecodesToBgraInRowOrder() {
    // The source pixels are RGBA 10 20 30 FF and 40 50 60 80 in the first row, and 70 80 90 00 and
    // A0 B0 C0 FF in the second.
    const QByteArray png = makePng(2, 2, 8, 6,
                                   {QByteArray("\x10\x20\x30\xFF\x40\x50\x60\x80", 8),
                                    QByteArray("\x70\x80\x90\x00\xA0\xB0\xC0\xFF", 8)});
    const std::optional<Image> image = toolkit::decodePng(bytesOf(png));
    QVERIFY(image.has_value());
    QVERIFY(image->format == PixelFormat::Bgra32);
    // Red and blue swap places and alpha stays put. Colours are not premultiplied: the
    // half-transparent pixel keeps 60 50 40 and the fully transparent one keeps 90 80 70.
    const toolkit::PixelBytes expected = {0x30, 0x20, 0x10, 0xFF, 0x60, 0x50, 0x40, 0x80,
                                          0x90, 0x80, 0x70, 0x00, 0xC0, 0xB0, 0xA0, 0xFF};
    QVERIFY(image->pixels == expected);
}

void TestPictures::icoRowsAreStoredBottomUp() {
    const QByteArray ico =
        makeIco([](int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(y << 8 | x); },
                [](int, int) { return false; });
    const std::optional<Image> image = toolkit::decodeIco(bytesOf(ico));
    QVERIFY(image.has_value());
    for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {7, 20}}) {
        const Bgra pixel = bgraAt(*image, x, y);
        QCOMPARE(pixel.blue, x);
        QCOMPARE(pixel.green, y);
        QCOMPARE(pixel.alpha, 255);
    }
}

void TestPictures::icoAlpha_data() {
    QTest::addColumn<std::uint32_t>("alpha");
    QTest::addColumn<int>("maskedAlpha");
    QTest::addColumn<int>("unmaskedAlpha");
    // With a non-zero alpha in the colour data, the mask bits make no difference.
    QTest::newRow("alpha channel in use: the mask is ignored") << 0x80u << 0x80 << 0x80;
    // With every alpha byte zero, a masked pixel gets alpha 0 and an unmasked one alpha 255.
    QTest::newRow("alpha channel all zero: the mask decides") << 0x00u << 0 << 255;
}

void TestPictures::icoAlpha() {
    QFETCH(std::uint32_t, alpha);
    QFETCH(int, maskedAlpha);
    QFETCH(int, unmaskedAlpha);
    // The mask covers the 4 x 2 pixels at the top left, counted in top-to-bottom rows, so a mask
    // read in the wrong row order would mark pixels at the bottom instead.
    const auto masked = [](int x, int y) { return x < 4 && y < 2; };
    // 0x336699 is stored as blue 0x99, green 0x66 and red 0x33, so checking red and blue also
    // shows the channel order.
    const QByteArray ico = makeIco([alpha](int, int) { return alpha << 24 | 0x336699u; }, masked);
    const std::optional<Image> image = toolkit::decodeIco(bytesOf(ico));
    QVERIFY(image.has_value());
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const Bgra pixel = bgraAt(*image, x, y);
            QCOMPARE(pixel.alpha, masked(x, y) ? maskedAlpha : unmaskedAlpha);
            QCOMPARE(pixel.red, 0x33);
            QCOMPARE(pixel.blue, 0x99);
        }
    }
}

void TestPictures::toBgra32SwapsChannelsAndAddsOpaqueAlpha() {
    Image rgb;
    rgb.width = 2;
    rgb.height = 1;
    rgb.format = PixelFormat::Rgb24;
    rgb.pixels = {1, 2, 3, 4, 5, 6};
    const Image bgra = toolkit::toBgra32(rgb);
    QVERIFY(bgra.format == PixelFormat::Bgra32);
    QCOMPARE(bgra.width, 2);
    QCOMPARE(bgra.height, 1);
    QVERIFY((bgra.pixels == toolkit::PixelBytes{3, 2, 1, 255, 6, 5, 4, 255}));
    // A picture that is already Bgra32 must come back with the same bytes.
    QVERIFY(toolkit::toBgra32(bgra).pixels == bgra.pixels);
}

void TestPictures::jpegDecodesStraightToBgra() {
    const std::optional<Image> rgb = toolkit::decodeJpeg(assets::BackgroundJpg);
    const std::optional<Image> bgra = toolkit::decodeJpeg(assets::BackgroundJpg, PixelFormat::Bgra32);
    QVERIFY(rgb.has_value());
    QVERIFY(bgra.has_value());
    QVERIFY(bgra->format == PixelFormat::Bgra32);
    QCOMPARE(bgra->width, rgb->width);
    QCOMPARE(bgra->height, rgb->height);
    // Decoding straight into Bgra32 must give the same bytes as decoding to Rgb24 and converting
    // with toBgra32.
    QVERIFY(bgra->pixels == toolkit::toBgra32(*rgb).pixels);
}

// What each slot of the start window gets: the background whole, the button's pictures cut to the
// button's 88 x 32 and keyed. Every pixel is checked against the plain decoder's.
void TestPictures::windowPicturesAreCutKeyedAndOpaqueWhereTheyCanBe_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<forms::Colour>("key");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("opaque");
    const QByteArray jpeg = copyOf(assets::BackgroundJpg);
    const QByteArray png = copyOf(assets::ButtonPng);
    // An invalid QSize means no slot size, so the whole 248 x 248 picture is loaded; with no key
    // it has no cleared pixels and stays opaque.
    QTest::newRow("background, whole") << jpeg << forms::SystemDefault << QSize() << QSize(248, 248) << true;
    // The white key clears the exact white that backgroundHasExactWhiteUnderTheButtonAndElsewhere
    // finds in this corner, so the result needs an alpha format.
    QTest::newRow("hover picture, white keyed")
        << jpeg << forms::White << QSize(88, 32) << QSize(88, 32) << false;
    QTest::newRow("normal picture, its key absent")
        << png << forms::Colour{0x00ECECEC} << QSize(88, 32) << QSize(88, 32) << true;
    // The width stays at the picture's 345 while the height is cut to the slot's 20.
    QTest::newRow("a slot larger than the picture")
        << png << forms::SystemDefault << QSize(400, 20) << QSize(345, 20) << true;
}

void TestPictures::windowPicturesAreCutKeyedAndOpaqueWhereTheyCanBe() {
    QFETCH(QByteArray, data);
    QFETCH(forms::Colour, key);
    QFETCH(QSize, shown);
    QFETCH(QSize, size);
    QFETCH(bool, opaque);
    // The number of live pictures is read before the loader exists and compared after its scope
    // ends, so any picture the loader keeps would show up as a difference.
    const int picturesBefore = toolkit::qt::livePictures();
    const std::optional<Image> decoded = toolkit::decodePicture(bytesOf(data));
    QVERIFY(decoded.has_value());
    // The reference is the plain decode converted to BGRA, so the loaded picture has to be its
    // top-left corner of `size`.
    const Image plain = toolkit::toBgra32(*decoded);
    {
        toolkit::qt::PictureLoader loader;
        const forms::Picture picture{bytesOf(data)};
        const QImage image = loader.load(picture, key, shown.isValid() ? std::optional(shown) : std::nullopt);
        // The QImage copy is still checked after forget(), so it must not depend on what the
        // loader keeps.
        loader.forget();
        QCOMPARE(image.size(), size);
        QCOMPARE(image.format(), opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        const forms::Rgb keyRgb = forms::toRgb(key);
        int cleared = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const Bgra p = bgraAt(plain, x, y);
                const bool isKey = !forms::isSystemDefault(key) && p.red == keyRgb.red &&
                                   p.green == keyRgb.green && p.blue == keyRgb.blue;
                // A keyed pixel must read as 0, transparent black in the premultiplied format. Any
                // other pixel must read as its colour with full alpha, whichever of the two
                // formats the image has.
                const QRgb expected = isKey ? 0 : qRgb(p.red, p.green, p.blue);
                if (image.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
                cleared += isKey;
            }
        }
        // The opaque RGB32 format is expected exactly when no pixel was cleared by the key.
        QCOMPARE(cleared > 0, !opaque);
    }
    QCOMPARE(toolkit::qt::livePictures(), picturesBefore);
}

void TestPictures::undecodablePictureLoadsAsAnEmptySlot() {
    const QByteArray jpeg = copyOf(assets::BackgroundJpg);
    // Half of the background JPEG is not enough to decode it, so the loader must give a null
    // QImage.
    const QByteArray truncated = jpeg.left(jpeg.size() / 2);
    toolkit::qt::PictureLoader loader;
    QVERIFY(loader.load(forms::Picture{bytesOf(truncated)}).isNull());
    // An empty picture also gives a null image, even with a key and a slot size.
    QVERIFY(loader.load(forms::Picture{}, forms::White, QSize(88, 32)).isNull());
}

void TestPictures::keyColour_data() {
    QTest::addColumn<PixelFormat>("format");
    QTest::addColumn<forms::Colour>("key");
    QTest::addColumn<QList<int>>("expectedAlpha");
    // The pixels, left to right, in red-green-blue: ECECEC, ECECED, EDECEC, FFFFFF, 0000FF, FF0000.
    QTest::newRow("grey key, rgb") << PixelFormat::Rgb24 << forms::Colour{0x00ECECEC}
                                   << QList<int>{0, 255, 255, 255, 255, 255};
    // The Bgra32 input has alpha 200 everywhere. Pixels the key does not match keep that 200
    // instead of becoming 255.
    QTest::newRow("grey key, bgra") << PixelFormat::Bgra32 << forms::Colour{0x00ECECEC}
                                    << QList<int>{0, 200, 200, 200, 200, 200};
    QTest::newRow("white key") << PixelFormat::Rgb24 << forms::White
                               << QList<int>{255, 255, 255, 0, 255, 255};
    // forms::PureBlue clears only the fifth pixel, whose red and green are 0 and whose blue is FF.
    QTest::newRow("key is stored blue-green-red")
        << PixelFormat::Rgb24 << forms::PureBlue << QList<int>{255, 255, 255, 255, 0, 255};
    QTest::newRow("system default means no key")
        << PixelFormat::Rgb24 << forms::SystemDefault << QList<int>{255, 255, 255, 255, 255, 255};
    // A key that matches no pixel leaves every alpha as it was.
    QTest::newRow("no pixel matches")
        << PixelFormat::Bgra32 << forms::Colour{0x00010203} << QList<int>{200, 200, 200, 200, 200, 200};
}

void TestPictures::keyColour() {
    QFETCH(PixelFormat, format);
    QFETCH(forms::Colour, key);
    QFETCH(QList<int>, expectedAlpha);
    const std::vector<std::array<std::uint8_t, 3>> rgbPixels = {{0xEC, 0xEC, 0xEC}, {0xEC, 0xEC, 0xED},
                                                                {0xED, 0xEC, 0xEC}, {0xFF, 0xFF, 0xFF},
                                                                {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0x00}};
    Image image;
    image.width = 3;
    image.height = 2;
    image.format = format;
    // The same six colours are laid out as a 3 x 2 picture: Rgb24 as red, green, blue, and Bgra32
    // as blue, green, red, 200.
    for (const auto& [red, green, blue] : rgbPixels) {
        if (format == PixelFormat::Rgb24)
            image.pixels.insert(image.pixels.end(), {red, green, blue});
        else
            image.pixels.insert(image.pixels.end(), {blue, green, red, 200});
    }
    const Image keyed = toolkit::applyKeyColour(image, key);
    QVERIFY(keyed.format == PixelFormat::Bgra32);
    QCOMPARE(keyed.width, 3);
    QCOMPARE(keyed.height, 2);
    for (int i = 0; i < 6; ++i) {
        // Pixel i sits at column i % 3 and row i / 3. The result is always Bgra32, and each
        // pixel's colour must be left unchanged, with only alpha set.
        const Bgra pixel = bgraAt(keyed, i % 3, i / 3);
        QCOMPARE(pixel.alpha, expectedAlpha[i]);
        QCOMPARE(pixel.red, int{rgbPixels[i][0]});
        QCOMPARE(pixel.green, int{rgbPixels[i][1]});
        QCOMPARE(pixel.blue, int{rgbPixels[i][2]});
    }
}

void TestPictures::keyColourOnBackgroundClearsExactlyTheWhitePixels() {
    const std::optional<Image> background = toolkit::decodeJpeg(assets::BackgroundJpg);
    QVERIFY(background.has_value());
    const Image keyed = toolkit::applyKeyColour(*background, forms::White);
    int mismatches = 0;
    int cleared = 0;
    for (int y = 0; y < keyed.height; ++y) {
        for (int x = 0; x < keyed.width; ++x) {
            const bool white = isWhiteRgb(*background, x, y);
            const int alpha = bgraAt(keyed, x, y).alpha;
            // On a JPEG decode the white key has to clear exactly the pixels that are 255 in all
            // three channels and make every other pixel opaque.
            mismatches += alpha != (white ? 0 : 255);
            cleared += alpha == 0;
        }
    }
    QCOMPARE(mismatches, 0);
    QVERIFY(cleared > 0);
    // The picture must have some cleared pixels and some kept ones, so this cannot pass with all
    // pixels cleared or none.
    QVERIFY(cleared < keyed.width * keyed.height);
}

void TestPictures::brokenInputIsRefused_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<Decoder>("decoder");

    const QByteArray jpeg = copyOf(assets::BackgroundJpg);
    const QByteArray png = copyOf(assets::ButtonPng);
    const QByteArray ico = copyOf(assets::QuorvaneIco);
    const qsizetype frame = jpegFrameFields(jpeg);
    // The JPEG refusal rows below patch the frame header found here, so without it they would
    // patch the wrong bytes.
    QVERIFY(frame > 0);

    for (Decoder decoder : {Decoder::Jpeg, Decoder::Png, Decoder::Ico})
        QTest::addRow("%s empty", nameOf(decoder)) << QByteArray() << decoder;
    QByteArray garbage;
    // A fixed byte sequence, (73i + 41) mod 256: 41, 114, 187 and so on, which is the same on
    // every run.
    for (int i = 0; i < 512; ++i)
        garbage.append(static_cast<char>((i * 73 + 41) & 0xFF));
    for (Decoder decoder : {Decoder::Jpeg, Decoder::Png, Decoder::Ico})
        QTest::addRow("%s garbage", nameOf(decoder)) << garbage << decoder;

    // The cuts are 2 and 3 bytes, 20 bytes, frame + 4 (which ends inside the width field), 600
    // bytes, half the file, and all but the last two bytes.
    for (qsizetype length : {qsizetype{2}, qsizetype{3}, qsizetype{20}, frame + 4, qsizetype{600},
                             jpeg.size() / 2, jpeg.size() - 2})
        QTest::addRow("jpeg truncated to %lld bytes", static_cast<long long>(length))
            << jpeg.left(length) << Decoder::Jpeg;
    // Inverts the second byte of the FF D8 start-of-image marker.
    QTest::newRow("jpeg start marker flipped") << flipped(jpeg, 1) << Decoder::Jpeg;
    // The precision byte is set to 12 bits.
    QTest::newRow("jpeg 12-bit precision") << withByte(jpeg, frame, 12) << Decoder::Jpeg;
    // The component count, at frame + 5, is set to 0.
    QTest::newRow("jpeg no components") << withByte(jpeg, frame + 5, 0) << Decoder::Jpeg;
    QTest::newRow("jpeg zero width") << withJpegSize(jpeg, 0, 248) << Decoder::Jpeg;
    QTest::newRow("jpeg 60000 x 60000") << withJpegSize(jpeg, 60000, 60000) << Decoder::Jpeg;
    // Only the header claims the oversized height; the entropy data is still that of a 248 x 248
    // picture.
    QTest::newRow("jpeg one side too large")
        << withJpegSize(jpeg, 248, toolkit::MaxPictureSide + 1) << Decoder::Jpeg;
    QTest::newRow("jpeg complete but too wide")
        << makeJpeg(toolkit::MaxPictureSide + 1, 16, redAboveBlue) << Decoder::Jpeg;
    // Each scan is a pass over the whole picture: a few bytes a scan could keep the decoder busy for long.
    QTest::newRow("jpeg with 101 scans") << makeProgressiveJpeg(101) << Decoder::Jpeg;
    QTest::newRow("jpeg with 190 scans") << makeProgressiveJpeg(190) << Decoder::Jpeg;

    // The cuts are the signature alone (8 bytes) and 20 bytes, which ends inside IHDR. Then 33 = 8
    // + 25, exactly the signature and the IHDR chunk. Then half the file, the file without its
    // 12-byte IEND chunk, and the file without the last byte of IEND's CRC.
    for (qsizetype length : {qsizetype{8}, qsizetype{20}, qsizetype{33}, qsizetype{100}, png.size() / 2,
                             png.size() - 12, png.size() - 1})
        QTest::addRow("png truncated to %lld bytes", static_cast<long long>(length))
            << png.left(length) << Decoder::Png;
    QTest::newRow("png signature flipped") << flipped(png, 1) << Decoder::Png;
    // Byte 18 lies in the IHDR width (bytes 16 to 19), so the stored CRC no longer matches.
    QTest::newRow("png header byte flipped") << flipped(png, 18) << Decoder::Png;
    // Bytes 29 to 32 are IHDR's CRC; byte 30 is one of them.
    QTest::newRow("png header checksum flipped") << flipped(png, 30) << Decoder::Png;
    // The index of "IDAT" points at the chunk type, so +40 is 36 bytes into the compressed data.
    QTest::newRow("png image data flipped") << flipped(png, png.indexOf("IDAT") + 40) << Decoder::Png;
    // These rows show that RGB (type 2), grey (type 0) and 16-bit RGBA must each be refused, even
    // when well formed.
    QTest::newRow("png rgb colour type")
        << makePng(2, 2, 8, 2, QList<QByteArray>(2, QByteArray(6, '\x40'))) << Decoder::Png;
    QTest::newRow("png grey colour type")
        << makePng(2, 2, 8, 0, QList<QByteArray>(2, QByteArray(2, '\x40'))) << Decoder::Png;
    QTest::newRow("png 16-bit rgba") << makePng(2, 2, 16, 6, QList<QByteArray>(2, QByteArray(16, '\x40')))
                                     << Decoder::Png;
    // The header declares 60000 x 60000 but carries only 4 rows of 4 pixels.
    QTest::newRow("png 60000 x 60000") << makePng(60000, 60000, 8, 6, rgbaRows(4, 4)) << Decoder::Png;
    QTest::newRow("png complete but too wide")
        << makePng(toolkit::MaxPictureSide + 1, 1, 8, 6, rgbaRows(toolkit::MaxPictureSide + 1, 1))
        << Decoder::Png;
    QTest::newRow("png zero height") << makePng(4, 0, 8, 6, {}) << Decoder::Png;
    // The header declares 8 rows but the data holds 4.
    QTest::newRow("png fewer rows than declared") << makePng(4, 8, 8, 6, rgbaRows(4, 4)) << Decoder::Png;

    // The cuts are inside the 6-byte header (5), one short of the 22-byte directory (21), one
    // short of a 40-byte bitmap header, one byte short of 32 x 32 pixels of 4 bytes after that
    // header, and without the file's last byte.
    for (qsizetype length :
         {qsizetype{5}, qsizetype{21}, IcoBitmap + 39, IcoBitmap + 40 + 4095, ico.size() - 1})
        QTest::addRow("ico truncated to %lld bytes", static_cast<long long>(length))
            << ico.left(length) << Decoder::Ico;
    QTest::newRow("ico reserved field set") << withByte(ico, 0, 1) << Decoder::Ico;
    // Type 2 in the file header marks a cursor instead of an icon.
    QTest::newRow("ico cursor type") << withByte(ico, 2, 2) << Decoder::Ico;
    QTest::newRow("ico no images") << withLittleEndian(ico, 4, 0, 2) << Decoder::Ico;
    // 0xFFFF entries of 16 bytes each would run far past the end of the file.
    QTest::newRow("ico directory longer than file") << withLittleEndian(ico, 4, 0xFFFF, 2) << Decoder::Ico;
    // Entry +0 is the width byte, entry +6 the bit count, entry +8 the bitmap's size and entry +12
    // its offset.
    QTest::newRow("ico entry 16 wide") << withByte(ico, IcoEntry, 16) << Decoder::Ico;
    QTest::newRow("ico entry 24 bpp") << withLittleEndian(ico, IcoEntry + 6, 24, 2) << Decoder::Ico;
    QTest::newRow("ico entry points past end")
        << withLittleEndian(ico, IcoEntry + 12, 4300, 4) << Decoder::Ico;
    QTest::newRow("ico entry size past end") << withLittleEndian(ico, IcoEntry + 8, 4265, 4) << Decoder::Ico;
    // Added to the bitmap size, an offset this close to 2^32 wraps around in 32-bit arithmetic.
    QTest::newRow("ico entry offset wraps around")
        << withLittleEndian(ico, IcoEntry + 12, 0xFFFFFFF0u, 4) << Decoder::Ico;
    // 140 bytes are the 40-byte header plus 100 bytes, too few for the pixels the header
    // describes.
    QTest::newRow("ico entry too small for pixels")
        << withLittleEndian(ico, IcoEntry + 8, 40 + 100, 4) << Decoder::Ico;
    // Bitmap +0 is the header size; 12 is the smaller core header.
    QTest::newRow("ico core bitmap header") << withLittleEndian(ico, IcoBitmap, 12, 4) << Decoder::Ico;
    // Bitmap +4 is the width and +8 the height. The height is twice 60000, as for a picture with
    // its mask.
    QTest::newRow("ico bitmap 60000 x 60000")
        << withLittleEndian(withLittleEndian(ico, IcoBitmap + 4, 60000, 4), IcoBitmap + 8, 120000, 4)
        << Decoder::Ico;
    // A height of 32 instead of 64 leaves no room for the AND mask.
    QTest::newRow("ico bitmap height without mask")
        << withLittleEndian(ico, IcoBitmap + 8, 32, 4) << Decoder::Ico;
    // A negative height means rows stored top-down.
    QTest::newRow("ico bitmap top-down")
        << withLittleEndian(ico, IcoBitmap + 8, static_cast<std::uint32_t>(-64), 4) << Decoder::Ico;
    // Bitmap +12 is the plane count, +14 the bit count and +16 the compression.
    QTest::newRow("ico bitmap two planes") << withLittleEndian(ico, IcoBitmap + 12, 2, 2) << Decoder::Ico;
    QTest::newRow("ico bitmap 24 bpp") << withLittleEndian(ico, IcoBitmap + 14, 24, 2) << Decoder::Ico;
    QTest::newRow("ico bitmap run-length coded")
        << withLittleEndian(ico, IcoBitmap + 16, 1, 4) << Decoder::Ico;
}

void TestPictures::brokenInputIsRefused() {
    QFETCH(QByteArray, data);
    QFETCH(Decoder, decoder);
    // Each input must be refused both by its own decoder and when the decoder is chosen from the
    // signature.
    QVERIFY(!decodeWith(decoder, bytesOf(data)).has_value());
    QVERIFY(!toolkit::decodePicture(bytesOf(data)).has_value());
}

// Every picture kind and layout the decoders meet, decoded in part and compared with the same picture
// decoded whole. Layouts the PNG decoder refuses are refused whatever rows are asked for.
void TestPictures::rowRangeGivesThoseRowsOfTheWhole_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<PixelFormat>("format");
    QTest::addColumn<RowRange>("rows");

    const QByteArray jpeg = copyOf(assets::BackgroundJpg);
    const QByteArray png = copyOf(assets::ButtonPng);
    const QByteArray ico = copyOf(assets::QuorvaneIco);
    // Each range is run against the background (248 rows) and the button picture (323 rows), so
    // the same range falls inside one picture and past the end of the other. For example, {300,
    // 323} is empty on the background.
    const struct {
        const char* name;
        RowRange rows;
    } ranges[] = {
        {"the start button's rows", {0, 32}},
        {"first row", {0, 1}},
        {"middle rows", {17, 40}},
        {"the background's last row", {247, 248}},
        {"the button picture's last rows", {300, 323}},
        {"the button picture's height", {0, 323}},
        {"all rows", toolkit::AllRows},
        {"empty", {12, 12}},
        {"reversed", {20, 10}},
        {"running past the end", {240, 400}},
        {"wholly past the end", {400, 500}},
        {"starting above the top", {-5, 4}},
    };
    for (const auto& range : ranges) {
        QTest::addRow("jpeg rgb, %s", range.name) << jpeg << PixelFormat::Rgb24 << range.rows;
        QTest::addRow("jpeg bgra, %s", range.name) << jpeg << PixelFormat::Bgra32 << range.rows;
        QTest::addRow("png, %s", range.name) << png << PixelFormat::Bgra32 << range.rows;
    }
    // {31, 100} runs past the icon's 32 rows and is clamped to its last row.
    for (const RowRange rows : {RowRange{0, 16}, RowRange{16, 32}, RowRange{31, 100}})
        QTest::addRow("ico, rows %d to %d", rows.first, rows.end) << ico << PixelFormat::Bgra32 << rows;
    // The two ranges split the progressive picture at its block boundary, where the red rows end
    // and the blue ones begin.
    for (const RowRange rows : {RowRange{0, 8}, RowRange{9, 16}})
        QTest::addRow("progressive jpeg, rows %d to %d", rows.first, rows.end)
            << makeProgressiveJpeg(10) << PixelFormat::Rgb24 << rows;
    for (const RowRange rows : {RowRange{0, 1}, RowRange{0, 5}, RowRange{6, 15}, RowRange{20, 21}})
        QTest::addRow("interlaced png, rows %d to %d", rows.first, rows.end)
            << patternPng(true) << PixelFormat::Bgra32 << rows;

    // These are the layouts the PNG decoder refuses: 16-bit RGBA, grey with alpha (type 4), a
    // 3-colour palette (type 3) and interlaced 16-bit. A partial decode of them must be refused as
    // the whole decode is.
    const QList<QByteArray> sixteenBit = patternRows(5, 9, 8);
    const QList<QByteArray> greyAlpha = patternRows(5, 9, 2);
    const QList<QByteArray> indices(9, QByteArray("\x00\x01\x02\x01\x00", 5));
    const QByteArray palette("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF", 9);
    const QByteArray refused[] = {
        makePng(5, 9, 16, 6, sixteenBit),
        makePng(5, 9, 8, 4, greyAlpha),
        pngFile({5, 9, 8, 3, false, palette}, unfiltered(indices)),
        pngFile({5, 9, 16, 6, true, {}}, adam7(sixteenBit, 5, 8)),
    };
    const char* refusedNames[] = {"16-bit rgba", "grey and alpha", "palette", "interlaced 16-bit rgba"};
    for (std::size_t i = 0; i < std::size(refused); ++i) {
        for (const RowRange rows : {RowRange{0, 3}, RowRange{8, 9}, toolkit::AllRows})
            QTest::addRow("%s png, rows %d to %d", refusedNames[i], rows.first, rows.end)
                << refused[i] << PixelFormat::Bgra32 << rows;
    }
}

void TestPictures::rowRangeGivesThoseRowsOfTheWhole() {
    QFETCH(QByteArray, data);
    QFETCH(PixelFormat, format);
    QFETCH(RowRange, rows);
    const std::optional<Image> whole = toolkit::decodePicture(bytesOf(data), format);
    const std::optional<Image> part = toolkit::decodePicture(bytesOf(data), format, rows);
    // The part must succeed exactly when the whole succeeds, and only then are its rows compared.
    QCOMPARE(part.has_value(), whole.has_value());
    if (whole)
        verifyRowsOfWhole(part, *whole, rows);
}

// Interlaced, every row is only complete after the last of the seven passes: a part of an interlaced
// picture must equal the same part of the plain one, pixel for pixel.
void TestPictures::interlacedPngMatchesItsPlainTwin_data() {
    QTest::addColumn<RowRange>("rows");
    QTest::newRow("whole") << toolkit::AllRows;
    QTest::newRow("first row, which the first pass starts") << RowRange{0, 1};
    // Odd rows get no pixels until the seventh pass, so row 7 tests that the last pass is decoded.
    QTest::newRow("an odd row, which only the last pass fills") << RowRange{7, 8};
    QTest::newRow("rows across a pass's stride") << RowRange{3, 13};
    QTest::newRow("last rows") << RowRange{16, PatternHeight};
}

void TestPictures::interlacedPngMatchesItsPlainTwin() {
    QFETCH(RowRange, rows);
    const std::optional<Image> plain = toolkit::decodePng(bytesOf(patternPng(false)));
    QVERIFY(plain.has_value());
    QCOMPARE(plain->height, PatternHeight);
    const QList<QByteArray> pattern = patternRows(PatternWidth, PatternHeight, 4);
    // First checks that the plain decode really holds the pattern, with each RGBA source channel
    // landing in its BGRA place, so that it is a correct reference for the interlaced decode.
    for (int y = 0; y < PatternHeight; ++y) {
        for (int x = 0; x < PatternWidth; ++x) {
            const Bgra p = bgraAt(*plain, x, y);
            const auto channel = [&](int c) { return int{static_cast<std::uint8_t>(pattern[y][x * 4 + c])}; };
            QCOMPARE(p.red, channel(0));
            QCOMPARE(p.green, channel(1));
            QCOMPARE(p.blue, channel(2));
            QCOMPARE(p.alpha, channel(3));
        }
    }
    // The interlaced decode, asked only for `rows`, is checked against the plain picture's rows.
    verifyRowsOfWhole(toolkit::decodePng(bytesOf(patternPng(true)), rows), *plain, rows);
}

// Damaged data and where it lies. Damage that breaks a chunk (a cut, a wrong checksum) is refused for
// any rows; a row libpng refuses only on inflating it fails the decodes that reach it; a JPEG that ends
// early fails the decodes that read past its end. Interlaced, every decode reaches every row.
void TestPictures::damageAndTheRowsAsked_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("intact");
    QTest::addColumn<RowRange>("rows");
    QTest::addColumn<bool>("accepted");

    const QByteArray plain = patternPng(false);
    const QByteArray interlaced = patternPng(true);
    const QByteArray badRow12 = patternPngWithBadRow(12, false);
    // Rows 0 to 11 never need scanline 12, so a decode that stops there succeeds.
    QTest::newRow("bad row below the rows asked") << badRow12 << plain << RowRange{0, 12} << true;
    QTest::newRow("bad row is the last asked") << badRow12 << plain << RowRange{0, 13} << false;
    QTest::newRow("bad row within the rows asked") << badRow12 << plain << RowRange{10, 14} << false;
    // The bad row lies before the range; the decoder still has to go through scanline 12 to reach
    // row 13, so the decode fails.
    QTest::newRow("bad row above the rows asked") << badRow12 << plain << RowRange{13, 20} << false;
    QTest::newRow("bad row, whole") << badRow12 << plain << toolkit::AllRows << false;
    QTest::newRow("bad row, no rows asked") << badRow12 << plain << RowRange{14, 14} << true;
    // {30, 40} is clamped to an empty range at row 21, so no row has to be decoded.
    QTest::newRow("bad row, rows past the end asked") << badRow12 << plain << RowRange{30, 40} << true;
    QTest::newRow("interlaced, bad row, no rows asked")
        << patternPngWithBadRow(19, true) << interlaced << RowRange{2, 2} << true;
    QTest::newRow("interlaced, bad row below the rows asked")
        << patternPngWithBadRow(19, true) << interlaced << RowRange{0, 2} << false;

    const QByteArray png = copyOf(assets::ButtonPng);
    // The index of "IDAT" points at the chunk type, so +4 is the first byte of the compressed
    // data.
    const qsizetype imageData = png.indexOf("IDAT") + 4;
    QTest::newRow("png cut near its end, first row")
        << png.left(png.size() - 20) << png << RowRange{0, 1} << false;
    QTest::newRow("png image data flipped at its end, first row")
        << flipped(png, png.indexOf("IEND") - 10) << png << RowRange{0, 1} << false;
    QTest::newRow("png image data flipped at its start, first row")
        << flipped(png, imageData + 2) << png << RowRange{0, 1} << false;
    // Flips the last byte of IEND's CRC. The button's rows do not lie in IEND, yet the decode is
    // still refused, because the damage breaks a chunk.
    QTest::newRow("png end checksum flipped, the button's rows")
        << flipped(png, png.size() - 1) << png << RowRange{0, 32} << false;

    const QByteArray jpeg = copyOf(assets::BackgroundJpg);
    // Three quarters of the background JPEG is enough for the first 32 rows but not for the last
    // ones.
    const QByteArray shortJpeg = jpeg.left(jpeg.size() * 3 / 4);
    QTest::newRow("jpeg ending early, the button's rows") << shortJpeg << jpeg << RowRange{0, 32} << true;
    QTest::newRow("jpeg ending early, whole") << shortJpeg << jpeg << toolkit::AllRows << false;
    QTest::newRow("jpeg ending early, last rows") << shortJpeg << jpeg << RowRange{240, 248} << false;
    // Cutting 700 bytes after the frame header leaves too little data for the first 32 rows.
    QTest::newRow("jpeg ending in the button's rows")
        << jpeg.left(jpegFrameFields(jpeg) + 700) << jpeg << RowRange{0, 32} << false;
}

void TestPictures::damageAndTheRowsAsked() {
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, intact);
    QFETCH(RowRange, rows);
    QFETCH(bool, accepted);
    // Each row's damage must make a whole decode fail, and its intact twin must decode; only then
    // is the partial result checked.
    QVERIFY(!toolkit::decodePicture(bytesOf(data)).has_value());
    const std::optional<Image> whole = toolkit::decodePicture(bytesOf(intact));
    QVERIFY(whole.has_value());
    // The part is asked for in Rgb24 while the whole uses the default format. For PNG,
    // verifyRowsOfWhole then expects the same format as the default decode.
    const std::optional<Image> part = toolkit::decodePicture(bytesOf(data), PixelFormat::Rgb24, rows);
    QCOMPARE(part.has_value(), accepted);
    if (accepted)
        verifyRowsOfWhole(part, *whole, rows);
}

void TestPictures::slotsShowTheTopRowsOfTheirHeight_data() {
    QTest::addColumn<int>("slotHeight");
    QTest::addColumn<RowRange>("rows");
    QTest::newRow("the start button") << 32 << RowRange{0, 32};
    QTest::newRow("one row") << 1 << RowRange{0, 1};
    // A slot height of zero or less asks for all rows instead of an empty range.
    QTest::newRow("no height yet") << 0 << toolkit::AllRows;
    QTest::newRow("a negative height") << -4 << toolkit::AllRows;
}

void TestPictures::slotsShowTheTopRowsOfTheirHeight() {
    QFETCH(int, slotHeight);
    QFETCH(RowRange, rows);
    QVERIFY(toolkit::rowsShownIn(slotHeight) == rows);
}

// A window's slots share what the loader decoded; a slot that shows more rows than another decoded must
// not get the fewer, and a slot that shows fewer rows than a failed decode needed gets its own try.
void TestPictures::loaderDecodesAgainForMoreRowsThanItHas() {
    const forms::Picture button{assets::ButtonPng};
    const QByteArray badRow12 = patternPngWithBadRow(12, false);
    const forms::Picture damaged{bytesOf(badRow12)};
    toolkit::qt::PictureLoader loader;
    // The first load decodes only the 32 rows the slot shows. The whole-picture load after it must
    // decode again, and so must the 40-row slot after that, instead of reusing a shorter result.
    QCOMPARE(loader.load(button, forms::SystemDefault, QSize(88, 32)).size(), QSize(88, 32));
    QCOMPARE(loader.load(button).size(), QSize(345, 323));
    QCOMPARE(loader.load(button, forms::SystemDefault, QSize(88, 40)).size(), QSize(88, 40));

    // The whole damaged picture fails; the 12-row slot stops before the bad scanline and succeeds,
    // and the 13-row slot reaches it and fails.
    QVERIFY(loader.load(damaged).isNull());
    QCOMPARE(loader.load(damaged, forms::SystemDefault, QSize(4, 12)).size(), QSize(4, 12));
    QVERIFY(loader.load(damaged, forms::SystemDefault, QSize(4, 13)).isNull());
    // After the failed 13-row decode, a 6-row slot gets its own decode instead of inheriting that
    // failure.
    QCOMPARE(loader.load(damaged, forms::SystemDefault, QSize(4, 6)).size(), QSize(4, 6));
    const QImage top = loader.load(damaged, forms::SystemDefault, QSize(PatternWidth, 12));
    const std::optional<Image> plain = toolkit::decodePng(bytesOf(patternPng(false)));
    QVERIFY(plain.has_value());
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < PatternWidth; ++x) {
            const Bgra p = bgraAt(*plain, x, y);
            // The pattern's alpha varies, so the loaded image is premultiplied and pixel() returns
            // the premultiplied value. The expected value is therefore the plain decode's pixel
            // premultiplied the same way.
            QCOMPARE(top.pixel(x, y), qPremultiply(qRgba(p.red, p.green, p.blue, p.alpha)));
        }
    }
}

// Runs the tests without creating a QApplication. The moc output is included because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_APPLESS_MAIN(TestPictures)
#include "test_pictures.moc"
