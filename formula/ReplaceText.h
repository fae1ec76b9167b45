#pragma once
#include <QString>

namespace formula {

// Every rewriting step of the formula language replaces all occurrences,
// left to right, without searching the inserted text again.
inline void ReplaceAll(QString &text, const QString &oldText, const QString &newText)
{
    if (oldText.isEmpty() || oldText == newText || !text.contains(oldText))
        return;
    text.replace(oldText, newText, Qt::CaseSensitive);
}

} // namespace formula
