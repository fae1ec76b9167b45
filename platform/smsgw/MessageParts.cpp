/*
 * Prepares SMS text for the gateway. Utf8ToUtf16 decodes the text, and EncodeMessage picks
 * one-octet or UCS-2 coding and cuts the text into parts with a concatenation header.
 * SplitNumbers, with Trim, turns the recipient list into numbers.
 */
#include "platform/smsgw/MessageParts.h"

namespace msdp {

std::string Trim(const std::string &text)
{
    // Only space, tab, CR and LF count as blanks, and a string made of nothing else becomes empty.
    const char *ws = " \t\r\n";
    const size_t b = text.find_first_not_of(ws);
    if (b == std::string::npos)
        return {};
    const size_t e = text.find_last_not_of(ws);
    return text.substr(b, e - b + 1);
}

std::vector<std::string> SplitNumbers(const std::string &list)
{
    std::vector<std::string> out;
    size_t start = 0;
    // The loop runs one step past the end so the last number, which has no separator after it, is
    // kept too: " 138, ;139" gives 138 and 139.
    for (size_t i = 0; i <= list.size(); ++i) {
        if (i == list.size() || list[i] == ',' || list[i] == ';') {
            std::string n = Trim(list.substr(start, i - start));
            if (!n.empty())
                out.push_back(n);
            start = i + 1;
        }
    }
    return out;
}

std::u16string Utf8ToUtf16(const std::string &s)
{
    std::u16string out;
    size_t i = 0;
    while (i < s.size()) {
        const uint8_t c = uint8_t(s[i]);
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else {
            size_t need = 0;
            uint32_t min = 0;
            if ((c & 0xE0) == 0xC0) { need = 1; cp = c & 0x1F; min = 0x80; }
            else if ((c & 0xF0) == 0xE0) { need = 2; cp = c & 0x0F; min = 0x800; }
            else if ((c & 0xF8) == 0xF0) { need = 3; cp = c & 0x07; min = 0x10000; }
            bool ok = need > 0;
            for (size_t k = 1; ok && k <= need; ++k) {
                // A missing or non-continuation byte fails the whole sequence; only its lead byte
                // is then consumed.
                if (i + k >= s.size() || (uint8_t(s[i + k]) & 0xC0) != 0x80)
                    ok = false;
                else
                    cp = (cp << 6) | (uint8_t(s[i + k]) & 0x3F);
            }
            // Overlong forms, values past U+10FFFF and surrogates are rejected: C0 80 gives two
            // U+FFFD, while C3 A9 gives U+00E9 and consumes two bytes.
            if (ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF))
                len = need + 1;
            else
                cp = 0xFFFD;
        }
        // Code points past U+FFFF become a surrogate pair, so U+1F600 gives D83D DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += char16_t(cp);
        }
        i += len;
    }
    return out;
}

namespace {

// The header octets are followed by the reference, the part count and the 1-based part number; the
// caller keeps the count at 255 or below.
std::string Udh(uint8_t reference, size_t total, size_t seq)
{
    std::string h("\x05\x00\x03", 3);
    h += char(reference);
    h += char(total);
    h += char(seq);
    return h;
}

} // namespace

EncodedMessage EncodeMessage(const std::string &utf8, uint8_t reference)
{
    EncodedMessage m;
    bool ascii = true;
    for (char c : utf8)
        ascii = ascii && uint8_t(c) < 0x80;

    std::vector<std::string> chunks;
    if (ascii) {
        m.dataCoding = 0;
        // For plain ASCII, 400 characters go as three parts of 153, 153 and 94 octets.
        if (utf8.size() <= 160) {
            chunks.push_back(utf8);
        } else {
            for (size_t i = 0; i < utf8.size(); i += 153)
                chunks.push_back(utf8.substr(i, 153));
        }
    } else {
        m.dataCoding = 8;
        const std::u16string u = Utf8ToUtf16(utf8);
        auto bytes = [&](size_t from, size_t count) {
            std::string b;
            for (size_t k = from; k < from + count; ++k) {
                b += char(u[k] >> 8);
                b += char(u[k] & 0xFF);
            }
            return b;
        };
        if (u.size() <= 70) {
            chunks.push_back(bytes(0, u.size()));
        } else {
            size_t i = 0;
            while (i < u.size()) {
                // A part holds 67 units, or 66 when the 67th is a high surrogate with more text
                // after it, so that 150 units give 67, 67 and 16.
                size_t n = std::min<size_t>(67, u.size() - i);
                // Keep a surrogate pair in one part.
                if (i + n < u.size() && u[i + n - 1] >= 0xD800 && u[i + n - 1] <= 0xDBFF)
                    --n;
                chunks.push_back(bytes(i, n));
                i += n;
            }
        }
    }
    if (chunks.size() > 255)
        return m;
    if (chunks.size() == 1) {
        m.parts = chunks;
        return m;
    }
    m.concatenated = true;
    for (size_t k = 0; k < chunks.size(); ++k)
        m.parts.push_back(Udh(reference, chunks.size(), k + 1) + chunks[k]);
    return m;
}

} // namespace msdp
