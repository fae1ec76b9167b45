#pragma once
#include <QString>
#include <QStringList>

namespace sql {

// Replaces the first, or every, occurrence of oldText, left to right and
// without overlap; text that a replacement put in is never searched again.
// Case-sensitive, on characters (never inside a Chinese character).
QString ReplaceText(const QString &source, const QString &oldText, const QString &newText, bool replaceAll);

// Cuts text at every occurrence of the separator (any length), as
// characters. Empty text gives an empty list; a trailing separator gives a
// trailing empty item.
QStringList SplitText(const QString &text, const QString &separator);

} // namespace sql
