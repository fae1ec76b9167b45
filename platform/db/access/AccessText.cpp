/*
 * Turns the raw bytes of an Access text value into a QString. DecodeJet4Text handles the two UCS-2
 * forms and keeps no state. A CodePageText holds one iconv converter from the file's code page to
 * UTF-16LE: it is opened once in the constructor, reused by each decode and closed in the
 * destructor.
 */
#include "platform/db/access/AccessText.h"
#include "platform/core/Exception.h"
#include "platform/db/access/AccessTexts.h"
#include <iconv.h>
#include <vector>

namespace db::access {

QString DecodeJet4Text(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    QString out;
    // In compressed mode a 0x00 byte is tested before the mode, so it toggles in both directions;
    // e.g. FF FE 41 00 3A 04 gives "A", then, at two bytes a character, U+043A.
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        out.reserve(n);
        bool compressed = true;
        for (qsizetype i = 2; i < n;) {
            if (p[i] == 0) { // Access never compresses a text holding U+xx00
                compressed = !compressed;
                ++i;
            } else if (compressed) {
                out += QChar(char16_t(p[i++]));
            } else if (i + 1 < n) {
                out += QChar(char16_t(p[i] | (p[i + 1] << 8)));
                i += 2;
            } else {
                break; // half a character at the end
            }
        }
        return out;
    }
    // Plain UCS-2 little-endian: an odd last byte is dropped, so 5 bytes give 2 characters, and
    // empty input gives an empty string.
    out.resize(n / 2);
    char16_t *d = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i + 1 < n; i += 2)
        *d++ = char16_t(p[i] | (p[i + 1] << 8));
    return out;
}

CodePageText::CodePageText(int codePage)
{
    // Code page 1252 asks iconv for "CP1252"; iconv_open returns (iconv_t)-1 when it knows no such
    // name.
    const QByteArray name = "CP" + QByteArray::number(codePage);
    m_iconv = iconv_open("UTF-16LE", name.constData());
    if (m_iconv == reinterpret_cast<void *>(-1))
        throw Exception(texts::TextUndecodable.arg(codePage));
}

CodePageText::~CodePageText()
{
    iconv_close(static_cast<iconv_t>(m_iconv));
}

QString CodePageText::decode(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString(QLatin1String(""));
    // Single- and double-byte code pages give at most one UTF-16 unit per input byte, so size + 1
    // units are enough; outLeft counts bytes, not units.
    std::vector<char16_t> buf(bytes.size() + 1);
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = bytes.size();
    char *out = reinterpret_cast<char *>(buf.data());
    size_t outLeft = buf.size() * 2;
    // Resets the converter's shift state, since the same handle serves every call.
    iconv(static_cast<iconv_t>(m_iconv), nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        // Any failure, including a lead byte cut off at the end, replaces one input byte with
        // U+FFFD and converts the rest; the loop stops when everything is converted or the buffer
        // has no room left.
        if (iconv(static_cast<iconv_t>(m_iconv), &in, &inLeft, &out, &outLeft) != size_t(-1))
            break;
        // A byte the code page does not know: keep it visible, go on.
        if (outLeft < 2)
            break;
        *reinterpret_cast<char16_t *>(out) = u'\uFFFD';
        out += 2;
        outLeft -= 2;
        ++in;
        --inLeft;
    }
    // The length is the number of units actually written, not the buffer size.
    return QString(reinterpret_cast<const QChar *>(buf.data()),
                   (out - reinterpret_cast<char *>(buf.data())) / 2);
}

} // namespace db::access
