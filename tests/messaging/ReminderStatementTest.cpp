/*
 * Tests BuildReminderStatement, which turns a reminder definition into the SELECT text for the
 * records that are due. The definition covers type, table, field, notice days, value, filters,
 * order and SQL dialect. The base helper fills ReminderStatementInputs with stub callbacks whose
 * output can be traced in the expected text: formulas are wrapped in T(...), lunar dates are today
 * minus 30 days, and lunar text is prefixed with 农. Exact texts are compared for each type and
 * dialect, and unknown types and bad inputs are checked. The date conditions are also run on a
 * scratch embedded database, where the quick anniversary condition is compared with the long
 * template form over many days.
 */
#include "messaging/ReminderStatement.h"
#include "messaging/ReminderTexts.h"
#include "platform/core/Clock.h"
#include "platform/core/Exception.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/ScratchDatabase.h"
#include <gtest/gtest.h>

namespace {

using messaging::ReminderStatementInputs;
namespace t = messaging::reminder_texts;

QString text(const char *s) { return QString::fromUtf8(s); }

ReminderStatementInputs base(const char *type, bool access)
{
    ReminderStatementInputs in;
    in.type = text(type);
    in.table = QStringLiteral("合同");
    in.field = QStringLiteral("DQ");
    // With today 2024-03-05, a notice of 3 gives the cutoff 2024-03-08 seen in the date-reached
    // cases.
    in.notice = QStringLiteral("3");
    in.value = QStringLiteral("10");
    // Date types keep the alias [合同到期]. For the number, query and SQL types the stub below
    // rewrites it to [DQ] across the whole statement, as their expected texts show.
    in.columnList = QStringLiteral("[ID],[合同].[DQ] As [合同到期]");
    in.access = access;
    in.dateDelimiter = access ? QStringLiteral("#") : QStringLiteral("'");
    in.today = QDate(2024, 3, 5);
    in.translateFormula = [](const QString &f) { return QStringLiteral("T(") + f + QLatin1Char(')'); };
    // For example, 2024-03-05 plus 3 days gives 2024-03-08, and minus 30 days gives 2024-02-07,
    // the cutoff in the lunar SQL Server case.
    in.lunarDate = [](const QDate &d) { return d.addDays(-30); };
    in.lunarDateText = [](const QDate &d) { return QStringLiteral("农") + d.toString(QStringLiteral("yyyy-MM-dd")); };
    in.itemNamesToFieldNames = [](const QString &s) { return QString(s).replace(QStringLiteral("[合同到期]"), QStringLiteral("[DQ]")); };
    return in;
}

TEST(ReminderStatement, ConditionsByTypeAndDialect)
{
    // Access tests for null with Not IsNULL and delimits dates with #. SQL Server compares IsNULL
    // against a sentinel instead. The filter, the rights filter and the order each add one more
    // layer of brackets or an Order by clause, and the order text is trimmed.
    const struct { const char *why, *type; bool access, lunar; const char *filter, *rights, *order, *want; } cases[] = {
        {"date reached, Access", "<日期型-年月日>提醒", true, false, "", "", "",
         "select [ID],[合同].[DQ] As [合同到期] from [合同] where ([DQ]<=#2024-03-08#) And (Not IsNULL([DQ]))"},
        {"date reached, SQL Server, lunar, filter, rights, order", "<日期型-年月日>提醒", false, true, "[XM]='a'", "[BM]='b'", " [DQ] ASC ",
         "select [ID],[合同].[DQ] As [合同到期] from [合同] where ((([DQ]<='2024-02-07') And (IsNULL([DQ],'1901-01-01')<>'1901-01-01')) "
         "And ([XM]='a')) And ([BM]='b') Order by [DQ] ASC"},
        {"years, Access, lunar", "<日期型-年份>提醒", true, true, "", "", "",
         "select [ID],[合同].[DQ] As [合同到期] from [合同] where (( (Year(#农2024-03-08#)-Year([DQ])=10) And ( (Month(#农2024-03-08#)=Month([DQ]) "
         "And Day(#农2024-03-08#)>=Day([DQ])) OR (Month(#农2024-03-08#)>Month([DQ])) ) )) And (Not IsNULL([DQ]))"},
        {"number, SQL Server", "<数字型>提醒", false, false, "[XM]='a'", "[合同到期]>0", "[DQ] DESC",
         "select [ID],[合同].[DQ] As [DQ] from [合同] where ((T(([DQ]=10) And ([XM]='a'))) And (IsNULL([DQ],-88888)<>-88888)) And ([DQ]>0) Order by [DQ] DESC"},
        {"number, Access", "<数字型>提醒", true, false, "", "", "",
         "select [ID],[合同].[DQ] As [DQ] from [合同] where (T([DQ]=10)) And (Not IsNULL([DQ]))"},
        {"query", "<查询结果>提醒", true, false, "[XM]='a'", "", "",
         "select [ID],[合同].[DQ] As [DQ] from [合同] where T((数量>1) And ([XM]='a'))"},
        {"SQL", "<SQL语句>提醒", false, false, "", "[R]", "",
         "select [ID],[合同].[DQ] As [DQ] from [合同] where (T(1=1)) And ([R])"},
    };
    for (const auto &c : cases) {
        ReminderStatementInputs in = base(c.type, c.access);
        in.lunar = c.lunar;
        in.filter = text(c.filter);
        in.orderText = text(c.order);
        // The blanks around the query condition are dropped in the result, as the query case's
        // (数量>1) shows. The query type adds no null test.
        in.queryCondition = QStringLiteral(" 数量>1 ");
        in.sqlCondition = QStringLiteral("1=1");
        const QString rights = text(c.rights);
        // The rights text is captured by value, so each case's callback keeps its own copy.
        in.rightsFilter = [rights] { return rights; };
        const auto s = messaging::BuildReminderStatement(in);
        // ASSERT stops the case before a missing result is dereferenced on the next line.
        ASSERT_TRUE(s) << c.why;
        EXPECT_EQ(*s, text(c.want)) << c.why;
    }
}

TEST(ReminderStatement, AnniversaryForms)
{
    auto build = [](bool access, bool lunar) {
        ReminderStatementInputs in = base("<日期型-月日>提醒", access);
        in.lunar = lunar;
        return *messaging::BuildReminderStatement(in);
    };
    const QString head = QStringLiteral("select [ID],[合同].[DQ] As [合同到期] from [合同] where (");
    // On the embedded engine: 64 days of 2024 have gone by on 5 March.
    EXPECT_EQ(build(true, false), head + QStringLiteral("(([DQ]-DateSerial(Year([DQ]),1,1))-64 BETWEEN 0 AND 3)) And (Not IsNULL([DQ]))"));
    // A lunar text that the engine does not read as a date keeps the long
    // form, which fails on it as the engine's literal does.
    QString access = t::AnniversaryAccess;
    // Builds the expected long form by filling the template's {F} and {N} markers with the field
    // and notice.
    access.replace(QStringLiteral("{F}"), QStringLiteral("DQ")).replace(QStringLiteral("{N}"), QStringLiteral("3"));
    // The lunar form puts the quoted lunar text where the template has Date().
    EXPECT_EQ(build(true, true), head + QString(access).replace(QStringLiteral("Date()"), QStringLiteral("#农2024-03-05#"))
                                     + QStringLiteral(") And (Not IsNULL([DQ]))"));
    const QString server = build(false, false);
    // The SQL Server anniversary uses GETDATE() for today and ends with the date sentinel null
    // test.
    EXPECT_TRUE(server.contains(QStringLiteral("Or ( Month(GETDATE())=Month([DQ]) And Day(GETDATE())=Day([DQ]) ) )")));
    EXPECT_TRUE(server.endsWith(QStringLiteral(") And (IsNULL([DQ],'1901-01-01')<>'1901-01-01')")));
    // In the lunar SQL Server form the quoted lunar text replaces GETDATE().
    EXPECT_TRUE(build(false, true).contains(QStringLiteral("Month('农2024-03-05')=Month([DQ])")));
}

TEST(ReminderStatement, UnknownTypesAndFailures)
{
    // An unknown type yields an empty result rather than an exception.
    EXPECT_FALSE(messaging::BuildReminderStatement(base("<其他>提醒", true)));
    ReminderStatementInputs number = base("<数字型>提醒", true);
    number.valueIsNull = true;
    // A number reminder without a value throws.
    EXPECT_THROW(messaging::BuildReminderStatement(number), Exception);
    for (const char *type : {"<日期型-年月日>提醒", "<日期型-年份>提醒"}) {
        ReminderStatementInputs in = base(type, true);
        in.notice = QStringLiteral("2.5");
        // A fractional notice throws for the date-reached and years types.
        EXPECT_THROW(messaging::BuildReminderStatement(in), Exception) << type;
    }
    ReminderStatementInputs anniversary = base("<日期型-月日>提醒", true);
    anniversary.notice = QStringLiteral("2.5"); // taken as written
    EXPECT_TRUE(messaging::BuildReminderStatement(anniversary));
}

// The date conditions select the matching records on the embedded engine.
TEST(ReminderStatement, DateConditionsRunOnTheEmbeddedEngine)
{
    testing_support::ScratchDatabase db{{"PRAGMA user_version = 1"}};
    db.connection->Execute(QStringLiteral("CREATE TABLE [合同] ([ID] Counter, [DQ] DateTime)"));
    // With the cutoff 2024-03-08, ID 1 (2024-03-08) is kept and ID 2 (2024-03-09) is left out. IDs
    // 3 to 5 fall earlier, and ID 6 is dropped by the null test, giving 1, 3, 4, 5.
    for (const char *d : {"#2024-03-08#", "#2024-03-09#", "#2014-03-04#", "#2014-03-06#", "#2013-12-01#", "Null"})
        db.connection->Execute(QStringLiteral("INSERT INTO [合同] ([DQ]) VALUES (%1)").arg(text(d)));
    ReminderStatementInputs in = base("<日期型-年月日>提醒", true);
    in.columnList = QStringLiteral("[ID]");
    EXPECT_EQ(db.rows(*messaging::BuildReminderStatement(in) + QStringLiteral(" Order by [ID]")),
              (QStringList{"1", "3", "4", "5"}));
    // Ten years on the day three days ahead (2024-03-08): anniversaries on or before it.
    in.type = t::YearsReached;
    in.notice = QStringLiteral("3");
    // 2014-03-04 and 2014-03-06 are ten years back and have had their day by 03-08. 2013-12-01 is
    // eleven years back, so it is not selected.
    EXPECT_EQ(db.rows(*messaging::BuildReminderStatement(in) + QStringLiteral(" Order by [ID]")), (QStringList{"3", "4"}));
}

// The anniversary condition on the embedded engine selects exactly the
// records of the long form: across the turn of the year, leap days, times of
// day, notices of a fraction and of more than a year, solar and lunar.
TEST(ReminderStatement, AnniversaryOnTheEngineMatchesTheLongForm)
{
    testing_support::ScratchDatabase db{{"PRAGMA user_version = 1"}};
    db.connection->Execute(QStringLiteral("CREATE TABLE [合同] ([ID] Counter, [DQ] DateTime)"));
    // The two years of daily rows and the edge dates are committed together in one transaction.
    db.connection->BeginTrans();
    for (QDate d(2023, 1, 1); d <= QDate(2024, 12, 31); d = d.addDays(1))
        db.connection->Execute(QStringLiteral("INSERT INTO [合同] ([DQ]) VALUES (#%1#)").arg(d.toString(Qt::ISODate)));
    for (const char *d : {"#1900-02-28#", "#1900-03-01#", "#2000-02-29#", "#2020-03-01#", "#1987-12-31#", "#2019-03-07 12:00:00#",
                          "#2019-03-08 00:00:01#", "#2022-12-31 23:59:59#", "#2021-01-02 06:00:00#", "Null"})
        db.connection->Execute(QStringLiteral("INSERT INTO [合同] ([DQ]) VALUES (%1)").arg(text(d)));
    db.connection->CommitTrans();

    // The reference statement fills the template's today marker, field and notice, with the same
    // null test and order.
    auto longForm = [](const ReminderStatementInputs &in, const QString &today) {
        QString c = t::AnniversaryAccess;
        c.replace(t::AccessToday, today).replace(QStringLiteral("{F}"), in.field).replace(QStringLiteral("{N}"), in.notice);
        return QStringLiteral("select [ID] from [合同] where (%1) And (Not IsNULL([DQ])) Order by [ID]").arg(c);
    };
    for (const QDate &today : {QDate(2024, 3, 5), QDate(2023, 12, 30), QDate(2023, 2, 28), QDate(2024, 2, 29), QDate(2024, 12, 31)}) {
        // The clock and in.today are set to the same day, because the solar long form keeps
        // t::AccessToday for the engine to evaluate.
        core::SetToday(today);
        for (const char *notice : {"0", "3", "2.5", "40", "365", "400"}) {
            for (bool lunar : {false, true}) {
                ReminderStatementInputs in = base("<日期型-月日>提醒", true);
                in.today = today;
                in.notice = text(notice);
                in.lunar = lunar;
                in.columnList = QStringLiteral("[ID]");
                in.orderText = QStringLiteral("[ID]");
                // This lunar text is a plain date (today minus 29 days) that the engine can read,
                // unlike the 农-prefixed text of base.
                in.lunarDateText = [](const QDate &d) { return d.addDays(-29).toString(QStringLiteral("yyyy-M-d")); };
                const QString quick = *messaging::BuildReminderStatement(in);
                // The quick form must not contain Format(.
                ASSERT_FALSE(quick.contains(QStringLiteral("Format("))) << quick.toStdString();
                const QString want = longForm(in, lunar ? QStringLiteral("#%1#").arg(in.lunarDateText(today)) : t::AccessToday);
                const QStringList rows = db.rows(quick);
                EXPECT_EQ(rows, db.rows(want)) << today.toString(Qt::ISODate).toStdString() << " notice " << notice
                                               << (lunar ? " lunar" : " solar");
                // Each combination must select at least one row, so the equality above is never
                // between two empty lists.
                EXPECT_FALSE(rows.isEmpty());
            }
        }
    }
    // Clears the fixed day so later tests see the real clock.
    core::SetToday({});
}

} // namespace
