#pragma once
#include "formula/FormulaInputs.h"
#include <QString>

namespace formula {

// Translates a formula into an expression or condition of the dialect in
// inputs. An empty number null or date null selects the default marker.
// Raises what the item lookups of "<是否空值>", the rights-range handler or
// the lunar date of today raise.
QString TranslateFormula(const QString &formula, const QString &numberNull, const QString &dateNull,
                         const FormulaInputs &inputs);

// The date null marker for a short date format: 1900-01-01 with the
// format's separator, between date delimiters.
QString DefaultDateNull(const QString &shortDateFormat, const QString &dateDelimiter);

} // namespace formula
