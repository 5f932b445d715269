#include "toolkit/qt/text.h"

#include <iconv.h>

#include <cerrno>
#include <string>

namespace toolkit::qt {

namespace {

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD"; // U+FFFD in UTF-8

// A GBK character takes at most two bytes and becomes at most three bytes of UTF-8, as does a byte
// that cannot be decoded.
constexpr std::size_t MostUtf8BytesPerGbkByte = 3;

const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1);

// Opening a converter looks its conversion up by name and costs several times what decoding a control's
// text does, for every text a window shows; so each thread opens one and keeps it. A converter is not
// for two threads at once.
class GbkConverter {
public:
    GbkConverter() : m_converter(iconv_open("UTF-8", "GBK")) {}
    ~GbkConverter() {
        if (m_converter != NoConverter)
            iconv_close(m_converter);
    }
    GbkConverter(const GbkConverter&) = delete;
    GbkConverter& operator=(const GbkConverter&) = delete;

    // The converter in its initial state, as if newly opened, or NoConverter.
    iconv_t fresh() {
        if (m_converter != NoConverter)
            iconv(m_converter, nullptr, nullptr, nullptr, nullptr);
        return m_converter;
    }

private:
    iconv_t m_converter;
};

iconv_t threadConverter() {
    thread_local GbkConverter converter;
    return converter.fresh();
}

} // namespace

// glibc's iconv decodes GBK itself; through Qt the text would go to ICU, whose converter tables alone
// add about a megabyte of resident memory.
QString decodeGbk(std::string_view bytes) {
    const iconv_t converter = threadConverter();
    if (converter == NoConverter)
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    std::string utf8(bytes.size() * MostUtf8BytesPerGbkByte, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* out = utf8.data();
    std::size_t outLeft = utf8.size();
    while (inLeft > 0 && iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
        if (errno != EILSEQ && errno != EINVAL)
            break;
        // A byte that starts no character, or a character cut off at the end: one replacement for the
        // byte, and decoding goes on after it.
        out += ReplacementCharacter.copy(out, ReplacementCharacter.size());
        outLeft -= ReplacementCharacter.size();
        ++in;
        --inLeft;
    }
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(out - utf8.data()));
}

} // namespace toolkit::qt
