#pragma once
#include <QString>

namespace sqltext {

// Places a value between SQL text (or date) delimiters, doubling the
// delimiter inside the value so that the value can never end the literal.
// Every statement builder of the system goes through here.
inline QString Quote(const QString &value, QChar delimiter)
{
    QString out;
    out.reserve(value.size() + 2);
    out += delimiter;
    for (QChar c : value) {
        out += c;
        if (c == delimiter)
            out += c;
    }
    out += delimiter;
    return out;
}

// The value only, delimiter doubled, for templates that write the
// delimiters themselves.
inline QString Escape(const QString &value, QChar delimiter)
{
    QString d(delimiter);
    return QString(value).replace(d, d + d);
}

} // namespace sqltext
