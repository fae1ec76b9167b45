// Formula translation and the rights range of the component.
#include "formula/FormulaTranslator.h"
#include "formula/LunarDates.h"
#include "formula/RightsRange.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "runtime/DataQueryCode.h"
#include "runtime/Tessaron.h"
#include "sql/Dialect.h"

namespace {

// Copies the administrator, unit, department and catalogue fields from the component into the
// context that formula translation reads.
formula::FormulaUserContext UserContextOf(const TTessaron &t)
{
    formula::FormulaUserContext u;
    u.adminName = t.Sys_AdminName;
    u.adminNo = t.Sys_AdminNo;
    u.adminJobNo = t.Sys_AdminJobNo;
    u.adminAttribute = t.Sys_AdminAttribute;
    u.adminRegion = t.Sys_AdminRegion;
    u.adminDepartment = t.Sys_AdminDepartment;
    u.unitName = t.Sys_UnitName;
    u.departments = t.Sys_DepartmentList;
    u.catalogues = t.Sys_CatalogueList;
    return u;
}

} // namespace

QString TTessaron::ApplyRightsRange(const QString &text, TDataQueryCode *context)
{
    // A null context falls back to Sys_DefaultQueryCode, so rights handlers always receive a query
    // context.
    return formula::ApplyRightsRange(text, OnRightsRange, context ? context : Sys_DefaultQueryCode);
}

QString TTessaron::TranslateFormula(const QString &formula, const QString &numberNull, const QString &dateNull)
{
    formula::FormulaInputs in;
    // The dialect flag and both delimiters come from Sys_DatabaseClass at call time. A change of
    // database class takes effect on the next translation.
    in.dialect = {sql::IsAccessClass(Sys_DatabaseClass), Sys_TextDelimiter(), Sys_DateDelimiter()};
    in.connection = Sys_AdoConnection;
    in.user = UserContextOf(*this);
    in.payMonth = {Def_PayMonthOverMonthNum, Def_PayMonthBeginDay, Def_PayMonthClearDay};
    in.shortDateFormat = core::ShortDateFormat();
    // The date, the time and the short date format are each read once per call and handed in as
    // plain values.
    in.today = core::Today();
    in.now = core::Now().time();
    in.rightsRange = OnRightsRange;
    in.rightsContext = Sys_DefaultQueryCode;
    // The format is captured by value, so the lambda does not depend on in after this call.
    in.lunarDateText = [format = in.shortDateFormat](const QDate &date) { return formula::LunarDateText(date, format); };
    return formula::TranslateFormula(formula, numberNull, dateNull, in);
}
