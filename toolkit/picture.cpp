#include "toolkit/picture.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

namespace toolkit {

namespace {

bool isAcceptableSize(long long width, long long height) {
    return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide;
}

std::size_t pixelBytes(const Image& image) {
    return static_cast<std::size_t>(image.stride()) * static_cast<std::size_t>(image.height);
}

bool isWellFormed(const Image& image) {
    return !image.empty() && image.pixels.size() == pixelBytes(image);
}

// Its bytes are left as they are: the caller writes every one.
Image unfilledImage(int width, int height, PixelFormat format) {
    Image image;
    image.width = width;
    image.height = height;
    image.format = format;
    image.pixels.resize(pixelBytes(image));
    return image;
}

// The part of `rows` that lies inside a picture `height` rows tall; first == end where none does.
RowRange clampedTo(RowRange rows, int height) {
    const int first = std::clamp(rows.first, 0, height);
    return {first, std::clamp(rows.end, first, height)};
}

int count(RowRange rows) {
    return rows.end - rows.first;
}

// How many rows from the top a decoder reads to have `kept`: none when it keeps none.
int rowsToRead(RowRange kept) {
    return count(kept) == 0 ? 0 : kept.end;
}

// Where a decoder puts picture row `y`: its place in the image when kept, else a row that is thrown away.
std::uint8_t* destinationOf(int y, RowRange kept, Image& image, PixelBytes& passedOver) {
    if (y < kept.first || y >= kept.end)
        return passedOver.data();
    return image.pixels.data() + static_cast<std::size_t>(y - kept.first) * image.stride();
}

bool fits(std::span<const std::uint8_t> data, std::uint64_t offset, std::uint64_t size) {
    return offset <= data.size() && size <= data.size() - offset;
}

std::uint16_t littleEndian16(std::span<const std::uint8_t> data, std::size_t offset) {
    return static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8));
}

std::uint32_t littleEndian32(std::span<const std::uint8_t> data, std::size_t offset) {
    return static_cast<std::uint32_t>(littleEndian16(data, offset)) |
           (static_cast<std::uint32_t>(littleEndian16(data, offset + 2)) << 16);
}

std::uint32_t bigEndian32(std::span<const std::uint8_t> data, std::size_t offset) {
    return (static_cast<std::uint32_t>(data[offset]) << 24) |
           (static_cast<std::uint32_t>(data[offset + 1]) << 16) |
           (static_cast<std::uint32_t>(data[offset + 2]) << 8) | static_cast<std::uint32_t>(data[offset + 3]);
}

template <std::size_t N>
bool startsWith(std::span<const std::uint8_t> data, const std::array<std::uint8_t, N>& prefix) {
    return data.size() >= N && std::equal(prefix.begin(), prefix.end(), data.begin());
}

constexpr std::array<std::uint8_t, 3> JpegSignature = {0xFF, 0xD8, 0xFF};
constexpr std::array<std::uint8_t, 8> PngSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::array<std::uint8_t, 4> IcoSignature = {0x00, 0x00, 0x01, 0x00};

struct JpegErrors {
    jpeg_error_mgr manager{};
    std::jmp_buf escape{};
};

[[noreturn]] void abandonJpeg(j_common_ptr decoder) {
    std::longjmp(reinterpret_cast<JpegErrors*>(decoder->err)->escape, 1);
}

// libjpeg reports truncated or corrupt data only as a warning and pads the picture with grey;
// such a picture is refused rather than shown half-drawn.
void refuseOnWarning(j_common_ptr decoder, int level) {
    if (level < 0)
        abandonJpeg(decoder);
}

void stayQuiet(j_common_ptr) {}

// Each scan of a progressive JPEG is a pass over the whole picture, and a file may legally hold
// thousands, so a small file could keep the decoder busy for seconds. Encoders write about ten.
constexpr int MaxJpegScans = 100;

void refuseEndlessScans(j_common_ptr decoder) {
    if (reinterpret_cast<j_decompress_ptr>(decoder)->input_scan_number > MaxJpegScans)
        abandonJpeg(decoder);
}

// Everything a JPEG decode touches, owned outside the frame that libjpeg's errors jump back to.
struct JpegReading {
    JpegErrors errors;
    jpeg_decompress_struct decoder{};
    jpeg_progress_mgr progress{};
    Image image;
    PixelBytes passedOver; // a row before the first one kept

    JpegReading() {
        decoder.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = abandonJpeg;
        errors.manager.emit_message = refuseOnWarning;
        errors.manager.output_message = stayQuiet;
        progress.progress_monitor = refuseEndlessScans;
    }
    ~JpegReading() { jpeg_destroy_decompress(&decoder); }
    JpegReading(const JpegReading&) = delete;
    JpegReading& operator=(const JpegReading&) = delete;
};

// libjpeg leaves through longjmp on any error. All state lives with the caller, and no object on this
// frame needs destroying, so the jump back to the setjmp below skips nothing that matters.
bool readJpeg(JpegReading& reading, std::span<const std::uint8_t> data, PixelFormat format, RowRange rows) {
    jpeg_decompress_struct& decoder = reading.decoder;
    if (setjmp(reading.errors.escape) != 0)
        return false;
    jpeg_create_decompress(&decoder);
    decoder.progress = &reading.progress;
    jpeg_mem_src(&decoder, data.data(), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK)
        return false;
    if (!isAcceptableSize(decoder.image_width, decoder.image_height))
        return false;
    // libjpeg-turbo writes the alpha byte of its BGRA rows as 255.
    decoder.out_color_space = format == PixelFormat::Bgra32 ? JCS_EXT_BGRA : JCS_RGB;
    jpeg_start_decompress(&decoder);
    if (decoder.output_width != decoder.image_width || decoder.output_height != decoder.image_height)
        return false;
    const int height = static_cast<int>(decoder.output_height);
    const RowRange kept = clampedTo(rows, height);
    reading.image = unfilledImage(static_cast<int>(decoder.output_width), count(kept), format);
    if (decoder.output_components != reading.image.bytesPerPixel())
        return false;
    reading.passedOver.resize(static_cast<std::size_t>(reading.image.stride()));
    const int rowsRead = rowsToRead(kept);
    while (static_cast<int>(decoder.output_scanline) < rowsRead) {
        JSAMPROW row =
            destinationOf(static_cast<int>(decoder.output_scanline), kept, reading.image, reading.passedOver);
        if (jpeg_read_scanlines(&decoder, &row, 1) != 1)
            return false;
    }
    // The rest of the file is not read once the last row wanted is in; at the picture's end, reading
    // up to its end marker still refuses a file that libjpeg finds damaged there.
    if (rowsRead == height)
        jpeg_finish_decompress(&decoder);
    else
        jpeg_abort_decompress(&decoder);
    return true;
}

struct PngHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t bitDepth = 0;
    std::uint8_t colourType = 0;
};

constexpr std::uint8_t PngRgbaColourType = 6;

// The IHDR chunk must come first; reading it here lets the size and pixel layout be checked before libpng
// is asked for anything.
std::optional<PngHeader> readPngHeader(std::span<const std::uint8_t> data) {
    constexpr std::size_t ChunkStart = PngSignature.size();
    constexpr std::uint32_t IhdrLength = 13;
    constexpr std::array<std::uint8_t, 4> IhdrType = {'I', 'H', 'D', 'R'};
    if (!startsWith(data, PngSignature) || !fits(data, ChunkStart, 8 + IhdrLength))
        return std::nullopt;
    if (bigEndian32(data, ChunkStart) != IhdrLength || !startsWith(data.subspan(ChunkStart + 4), IhdrType))
        return std::nullopt;
    const std::size_t fields = ChunkStart + 8;
    PngHeader header;
    header.width = bigEndian32(data, fields);
    header.height = bigEndian32(data, fields + 4);
    header.bitDepth = data[fields + 8];
    header.colourType = data[fields + 9];
    return header;
}

bool isAcceptablePngHeader(const PngHeader& header) {
    return header.bitDepth == 8 && header.colourType == PngRgbaColourType &&
           isAcceptableSize(header.width, header.height);
}

// A chunk's checksum covers its type and its data.
bool hasIntactChecksum(std::span<const std::uint8_t> chunk) {
    const std::span<const std::uint8_t> covered = chunk.subspan(4, chunk.size() - 8);
    return crc32_z(0, covered.data(), covered.size()) == bigEndian32(chunk, chunk.size() - 4);
}

// Every chunk up to IEND is there and intact. A decode that stops after the rows it needs never reaches
// the end of the file, nor the checksum of the image data chunk it stops in; checking them all here
// refuses a truncated or damaged file wherever the damage lies, and spares libpng checking them again.
bool hasIntactChunks(std::span<const std::uint8_t> data) {
    constexpr std::array<std::uint8_t, 4> IendType = {'I', 'E', 'N', 'D'};
    constexpr std::uint64_t ChunkFraming = 12;
    std::uint64_t at = PngSignature.size();
    while (fits(data, at, ChunkFraming)) {
        const std::uint64_t length = bigEndian32(data, static_cast<std::size_t>(at));
        if (!fits(data, at, ChunkFraming + length))
            return false;
        const auto chunk =
            data.subspan(static_cast<std::size_t>(at), static_cast<std::size_t>(ChunkFraming + length));
        if (!hasIntactChecksum(chunk))
            return false;
        if (startsWith(chunk.subspan(4), IendType))
            return true;
        at += ChunkFraming + length;
    }
    return false;
}

struct PngErrors {
    std::jmp_buf escape{};
};

// libpng must not return from its error handler; this one leaves for the setjmp in readPng.
[[noreturn]] void abandonPng(png_structp png, png_const_charp /*message*/) {
    std::longjmp(static_cast<PngErrors*>(png_get_error_ptr(png))->escape, 1);
}

void ignorePngWarning(png_structp, png_const_charp) {}

struct PngSource {
    std::span<const std::uint8_t> data;
    std::size_t at = 0;
};

void readPngBytes(png_structp png, png_bytep out, std::size_t length) {
    PngSource& source = *static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source.data.size() - source.at)
        png_error(png, "truncated");
    std::memcpy(out, source.data.data() + source.at, length);
    source.at += length;
}

// Everything a PNG decode touches, owned outside the frame that libpng's errors jump back to.
struct PngReading {
    PngErrors errors;
    PngSource source;
    png_structp png = nullptr;
    png_infop info = nullptr;
    Image image;
    PixelBytes passedOver; // a row outside the ones kept

    explicit PngReading(std::span<const std::uint8_t> data) : source{data} {}
    ~PngReading() {
        if (png != nullptr)
            png_destroy_read_struct(&png, &info, nullptr);
    }
    PngReading(const PngReading&) = delete;
    PngReading& operator=(const PngReading&) = delete;
};

// libpng leaves through longjmp on any error, as libjpeg does in readJpeg, with all state in `reading`.
bool readPng(PngReading& reading, const PngHeader& header, RowRange rows) {
    if (setjmp(reading.errors.escape) != 0)
        return false;
    reading.png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading.errors, abandonPng, ignorePngWarning);
    if (reading.png == nullptr)
        return false;
    png_structp png = reading.png;
    reading.info = png_create_info_struct(png);
    if (reading.info == nullptr)
        return false;
    png_set_read_fn(png, &reading.source, readPngBytes);
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_read_info(png, reading.info);
    png_set_bgr(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, reading.info);
    const int width = static_cast<int>(header.width);
    const int height = static_cast<int>(header.height);
    const RowRange kept = clampedTo(rows, height);
    reading.image = unfilledImage(width, count(kept), PixelFormat::Bgra32);
    if (png_get_rowbytes(png, reading.info) != static_cast<std::size_t>(reading.image.stride()))
        return false;
    reading.passedOver.resize(static_cast<std::size_t>(reading.image.stride()));
    // Every pass of an interlaced picture adds pixels to rows all over it, so all of them are read.
    const int rowsRead = passes > 1 && count(kept) > 0 ? height : rowsToRead(kept);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < rowsRead; ++y)
            png_read_row(png, destinationOf(y, kept, reading.image, reading.passedOver), nullptr);
    }
    // With every row in, the end of the compressed data and its own checksum are read too.
    if (rowsRead == height)
        png_read_end(png, nullptr);
    return true;
}

constexpr int IconSide = 32;
constexpr std::size_t IconDirectorySize = 6;
constexpr std::size_t IconEntrySize = 16;
constexpr std::uint32_t DibHeaderSize = 40;
constexpr std::uint32_t DibUncompressed = 0;
constexpr std::size_t IconRowBytes = IconSide * 4;
constexpr std::size_t IconColourBytes = IconRowBytes * IconSide;
// One bit a pixel, each row padded to 32 bits.
constexpr std::size_t IconMaskRowBytes = ((IconSide + 31) / 32) * 4;
constexpr std::size_t IconMaskBytes = IconMaskRowBytes * IconSide;

struct IconEntry {
    int width = 0;
    int height = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
};

std::optional<IconEntry> readFirstIconEntry(std::span<const std::uint8_t> data) {
    if (!fits(data, 0, IconDirectorySize) || !startsWith(data, IcoSignature))
        return std::nullopt;
    const std::uint16_t count = littleEndian16(data, 4);
    if (count == 0 || !fits(data, IconDirectorySize, std::uint64_t{count} * IconEntrySize))
        return std::nullopt;
    const std::size_t at = IconDirectorySize;
    // A stored side of 0 stands for 256.
    IconEntry entry;
    entry.width = data[at] == 0 ? 256 : data[at];
    entry.height = data[at + 1] == 0 ? 256 : data[at + 1];
    entry.bitCount = littleEndian16(data, at + 6);
    entry.size = littleEndian32(data, at + 8);
    entry.offset = littleEndian32(data, at + 12);
    return entry;
}

bool isAcceptableIconEntry(const IconEntry& entry, std::span<const std::uint8_t> data) {
    // Some writers leave the entry's bit count at 0; the bitmap header below is what counts.
    return entry.width == IconSide && entry.height == IconSide &&
           (entry.bitCount == 32 || entry.bitCount == 0) && entry.size >= DibHeaderSize + IconColourBytes &&
           fits(data, entry.offset, entry.size);
}

// The bitmap's height covers the colour rows and the mask rows together, hence twice the side.
bool isAcceptableIconBitmap(std::span<const std::uint8_t> bitmap) {
    return littleEndian32(bitmap, 0) == DibHeaderSize &&
           static_cast<std::int32_t>(littleEndian32(bitmap, 4)) == IconSide &&
           static_cast<std::int32_t>(littleEndian32(bitmap, 8)) == 2 * IconSide &&
           littleEndian16(bitmap, 12) == 1 && littleEndian16(bitmap, 14) == 32 &&
           littleEndian32(bitmap, 16) == DibUncompressed;
}

bool hasNoAlpha(const Image& image) {
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        if (image.pixels[i] != 0)
            return false;
    }
    return true;
}

// Old-style icons leave the alpha bytes at zero and mark their transparent pixels in the AND mask.
void alphaFromMask(Image& image, std::span<const std::uint8_t> mask) {
    for (int y = 0; y < IconSide; ++y) {
        const std::span<const std::uint8_t> maskRow =
            mask.subspan(static_cast<std::size_t>(IconSide - 1 - y) * IconMaskRowBytes, IconMaskRowBytes);
        for (int x = 0; x < IconSide; ++x) {
            const bool transparent = (maskRow[x / 8] >> (7 - x % 8)) & 1;
            image.pixels[static_cast<std::size_t>(y) * IconRowBytes + x * 4 + 3] = transparent ? 0 : 255;
        }
    }
}

// The icon is small and read whole, since whether its mask applies depends on every pixel's alpha.
Image keptRows(Image image, RowRange rows) {
    const RowRange kept = clampedTo(rows, image.height);
    const auto stride = static_cast<std::ptrdiff_t>(image.stride());
    image.pixels.erase(image.pixels.begin() + kept.end * stride, image.pixels.end());
    image.pixels.erase(image.pixels.begin(), image.pixels.begin() + kept.first * stride);
    image.height = count(kept);
    return image;
}

} // namespace

RowRange rowsShownIn(int slotHeight) {
    if (slotHeight <= 0)
        return AllRows;
    return {0, slotHeight};
}

std::optional<Image> decodeJpeg(std::span<const std::uint8_t> data, PixelFormat format, RowRange rows) {
    JpegReading reading;
    if (!readJpeg(reading, data, format, rows))
        return std::nullopt;
    return std::move(reading.image);
}

std::optional<Image> decodePng(std::span<const std::uint8_t> data, RowRange rows) {
    const std::optional<PngHeader> header = readPngHeader(data);
    if (!header || !isAcceptablePngHeader(*header) || !hasIntactChunks(data))
        return std::nullopt;
    PngReading reading(data);
    if (!readPng(reading, *header, rows))
        return std::nullopt;
    return std::move(reading.image);
}

std::optional<Image> decodeIco(std::span<const std::uint8_t> data, RowRange rows) {
    const std::optional<IconEntry> entry = readFirstIconEntry(data);
    if (!entry || !isAcceptableIconEntry(*entry, data))
        return std::nullopt;
    const std::span<const std::uint8_t> bitmap = data.subspan(entry->offset, entry->size);
    if (!isAcceptableIconBitmap(bitmap))
        return std::nullopt;
    const std::span<const std::uint8_t> colour = bitmap.subspan(DibHeaderSize, IconColourBytes);
    Image image = unfilledImage(IconSide, IconSide, PixelFormat::Bgra32);
    for (int y = 0; y < IconSide; ++y) {
        const auto sourceRow =
            colour.subspan(static_cast<std::size_t>(IconSide - 1 - y) * IconRowBytes, IconRowBytes);
        std::copy(sourceRow.begin(), sourceRow.end(), image.pixels.begin() + y * IconRowBytes);
    }
    const std::size_t maskStart = DibHeaderSize + IconColourBytes;
    if (hasNoAlpha(image) && bitmap.size() >= maskStart + IconMaskBytes)
        alphaFromMask(image, bitmap.subspan(maskStart, IconMaskBytes));
    return keptRows(std::move(image), rows);
}

std::optional<Image> decodePicture(std::span<const std::uint8_t> data, PixelFormat jpegFormat,
                                   RowRange rows) {
    if (startsWith(data, JpegSignature))
        return decodeJpeg(data, jpegFormat, rows);
    if (startsWith(data, PngSignature))
        return decodePng(data, rows);
    if (startsWith(data, IcoSignature))
        return decodeIco(data, rows);
    return std::nullopt;
}

Image toBgra32(const Image& image) {
    if (image.format == PixelFormat::Bgra32)
        return image;
    if (!isWellFormed(image))
        return {};
    Image converted = unfilledImage(image.width, image.height, PixelFormat::Bgra32);
    auto out = converted.pixels.begin();
    for (auto in = image.pixels.begin(); in != image.pixels.end(); in += 3) {
        *out++ = in[2];
        *out++ = in[1];
        *out++ = in[0];
        *out++ = 255;
    }
    return converted;
}

Image applyKeyColour(const Image& image, forms::Colour key) {
    Image keyed = toBgra32(image);
    if (forms::isSystemDefault(key) || !isWellFormed(keyed))
        return keyed;
    const forms::Rgb rgb = forms::toRgb(key);
    for (auto pixel = keyed.pixels.begin(); pixel != keyed.pixels.end(); pixel += 4) {
        if (pixel[0] == rgb.blue && pixel[1] == rgb.green && pixel[2] == rgb.red)
            pixel[3] = 0;
    }
    return keyed;
}

} // namespace toolkit
