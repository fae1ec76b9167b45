#pragma once
#include "formula/FormulaInputs.h"
#include <QString>

namespace formula {

class ItemTypeLookup;

// The null markers that rebuilt calls put in place of a missing value.
struct NullMarkers
{
    QString number;
    QString date;
    QString string;
};

// The passes over call keywords. Each runs while the text holds a call of its
// keyword; a call with a wrong argument count or a non-integer where an
// integer belongs ends the pass, leaving that call and the later ones as
// written.
namespace passes {

void ConditionSqlServer(QString &text);                                                          // S1
void IsNullSqlServer(QString &text, const NullMarkers &nulls, ItemTypeLookup &lookup);            // S2
void TextToDateSqlServer(QString &text);                                                         // S3
void DateToTextSqlServer(QString &text);                                                         // S4
void FormatDateSqlServer(QString &text, const FormulaDialect &dialect);                          // S5
void SumSqlServer(QString &text);                                                                // S6
void SumAccess(QString &text);                                                                   // A5
void PayMonth(QString &text, const FormulaDialect &dialect);                                     // S7, A1
void Service(QString &text, const FormulaDialect &dialect);                                      // S8, A2
void TextMatch(QString &text, const FormulaDialect &dialect, bool contains);                     // S9/S10, A3/A4

} // namespace passes
} // namespace formula
