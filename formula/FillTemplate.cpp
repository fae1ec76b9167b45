/*
 * Copies the pattern, swapping each one-character name in braces that has a value for that value.
 */
#include "formula/FillTemplate.h"

namespace formula {

QString FillTemplate(const QString &pattern, std::initializer_list<std::pair<char, QString>> values)
{
    QString out;
    out.reserve(pattern.size() + 64);
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pattern.at(i);
        // Only one character may sit between the braces, as in "{c}".
        if (c == u'{' && i + 2 < n && pattern.at(i + 2) == u'}') {
            const char16_t name = pattern.at(i + 1).unicode();
            const QString *value = nullptr;
            // With a repeated key the last pair wins; a name with no pair falls through and is
            // copied as written.
            for (const auto &[key, text] : values)
                if (char16_t(key) == name)
                    value = &text;
            if (value) {
                out += *value;
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace formula
