// The formula translator in both dialects: the first byte picks Access or
// SQL Server, the rest is the formula; a formula is translated or refused
// with the system's exception.
#include "formula/FormulaTranslator.h"
#include "platform/core/Exception.h"
#include "tests/fuzz/FuzzInput.h"

using namespace formula;

namespace {

FormulaInputs Inputs(bool access)
{
    FormulaInputs in;
    in.dialect.access = access;
    in.dialect.textDelimiter = access ? QStringLiteral("\"") : QStringLiteral("'");
    in.dialect.dateDelimiter = access ? QStringLiteral("#") : QStringLiteral("'");
    in.user.adminName = QStringLiteral("O'Neil");
    in.user.adminNo = QStringLiteral("A01");
    in.user.departments = QStringList{QStringLiteral("销售部")};
    in.user.catalogues = QStringList{QStringLiteral("目录一")};
    in.payMonth = {1, 26, 5};
    in.today = QDate(2024, 3, 5);
    in.now = QTime(13, 4, 5);
    in.lunarDateText = [](const QDate &) { return QStringLiteral("2024-01-25"); };
    return in;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FormulaInputs access = Inputs(true);
    static const FormulaInputs sqlServer = Inputs(false);
    FuzzInput in(data, size);
    const bool isAccess = (in.Byte() & 1) == 0;
    try {
        (void)TranslateFormula(in.Rest(), QString(), QString(), isAccess ? access : sqlServer);
    } catch (const Exception &) {
    }
    return 0;
}
