#pragma once
#include "sql/TextHelpers.h"
#include <QString>

namespace formula {

// Every rewriting step of the formula language replaces all occurrences,
// left to right, without searching the inserted text again. Most keywords
// are absent from a given formula: those cost one search and no copy.
inline void ReplaceAll(QString &text, const QString &oldText, const QString &newText)
{
    if (!oldText.isEmpty() && text.contains(oldText))
        text = sql::ReplaceText(text, oldText, newText, true);
}

} // namespace formula
