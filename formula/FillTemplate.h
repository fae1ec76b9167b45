#pragma once
#include <QString>
#include <initializer_list>
#include <utility>

namespace formula {

// Writes a template with each "{name}" replaced by the value given for it, in
// one pass: an argument's own text is never read as a placeholder.
QString FillTemplate(const QString &pattern, std::initializer_list<std::pair<char, QString>> values);

} // namespace formula
