#pragma once
#include "formula/RightsRange.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>

namespace db { class Connection; }

namespace formula {

// The dialect a formula is translated for, with its two delimiters.
struct FormulaDialect
{
    bool access = true;
    QString textDelimiter = QStringLiteral("\""); // SQ
    QString dateDelimiter = QStringLiteral("#");  // DD
};

// The values of the logged-in user that formulas may name.
struct FormulaUserContext
{
    QString adminName;
    QString adminNo;
    QString adminJobNo;
    QString adminAttribute;
    QString adminRegion;
    QString adminDepartment;
    QString unitName;
    QStringList departments; // first entry used
    QStringList catalogues;  // first entry used
};

struct PayMonthParams
{
    int overMonthNum = -100;
    int beginDay = -1;
    int clearDay = -1;
};

// Everything a translation reads besides the formula.
struct FormulaInputs
{
    FormulaDialect dialect;
    db::Connection *connection = nullptr; // item lookups of "<是否空值>" (SQL Server)
    FormulaUserContext user;
    PayMonthParams payMonth;
    QString shortDateFormat = QStringLiteral("yyyy-MM-dd");
    QDate today;
    QTime now;
    RightsRangeHandler rightsRange;
    TDataQueryCode *rightsContext = nullptr;
    std::function<QString(const QDate &)> lunarDateText; // may raise
};

} // namespace formula
