#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace msdp {

// A message ready for submit_sm: its data coding and the short_message of
// each part (with the concatenation header when there are several).
struct EncodedMessage
{
    uint8_t dataCoding = 0; // 0: SMSC default alphabet (plain ASCII), 8: UCS-2
    bool concatenated = false;
    std::vector<std::string> parts;
};

// Plain ASCII goes as one octet a character, up to 160 in one message and 153
// a part; any other text as UCS-2 (UTF-16 big-endian), up to 70 units in one
// message and 67 a part, never cutting a surrogate pair. Parts carry the
// 8-bit-reference concatenation header (05 00 03 ref total seq). Empty parts
// when the text would need more than 255 parts.
EncodedMessage EncodeMessage(const std::string &utf8, uint8_t reference);

// UTF-8 to UTF-16 code units; malformed bytes become U+FFFD.
std::u16string Utf8ToUtf16(const std::string &utf8);

// The numbers of a list separated by "," or ";", trimmed, empty ones left out.
std::vector<std::string> SplitNumbers(const std::string &list);

std::string Trim(const std::string &text);

} // namespace msdp
