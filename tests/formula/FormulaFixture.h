/*
 * Builds the FormulaInputs that every translator test starts from. Inputs(access) chooses the
 * Access or SQL Server delimiters. It fills the user context, pay-month numbers, day, time and
 * lunar-date callback with fixed values, so expected SQL can be written out literally.
 */
#pragma once
#include "formula/FormulaInputs.h"
#include "platform/core/Exception.h"

#include "tests/common/QtPrinters.h"

namespace formula_test {

inline QString U(const char *s) { return QString::fromUtf8(s); }

// A logged-in user and a fixed day, as a host sets them.
inline formula::FormulaInputs Inputs(bool access)
{
    formula::FormulaInputs in;
    in.dialect.access = access;
    in.dialect.textDelimiter = access ? QStringLiteral("\"") : QStringLiteral("'");
    in.dialect.dateDelimiter = access ? QStringLiteral("#") : QStringLiteral("'");
    // Spaces and a single quote here, and double quotes in unitName, let tests check trimming and
    // delimiter doubling.
    in.user.adminName = U(" O'Neil ");
    in.user.adminNo = U("A01");
    in.user.adminJobNo = U("J7");
    in.user.adminAttribute = U("超级");
    in.user.adminRegion = U("华东");
    in.user.adminDepartment = U("财务部");
    in.user.unitName = U("say \"hi\"");
    in.user.departments = QStringList{U("销售部"), U("人事部")};
    in.user.catalogues = QStringList{U("目录一")};
    in.payMonth = {1, 26, 5};
    in.today = QDate(2024, 3, 5);
    in.now = QTime(13, 4, 5);
    in.lunarDateText = [](const QDate &d) {
        if (d == QDate(2024, 3, 5))
            return U("2024-01-25");
        return U("2024-01-24");
    };
    return in;
}

} // namespace formula_test
