// The Access SQL front end of the embedded engine: time to translate a
// statement (first time, and again from the cache) against the time to
// execute it, for the scan statements of the stocktaking window and a long
// reminder condition.
//
//   bench_jet_frontend [rows]
#include "platform/db/ConnectionString.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/jet/JetEngine.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>
#include <sqlite3.h>

namespace {

// The best of five rounds, the machine being shared: microseconds per call.
double microseconds(int times, const std::function<void(int)> &f)
{
    // best starts far above any real time, so the first round always replaces it; the result is
    // the lowest per-call average of the five rounds.
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer t;
        t.start();
        // The index round × times + i gives every call in all rounds its own number, from 0 to 5 ×
        // times − 1. This is why the scan lookup prepares 5 × n texts.
        for (int i = 0; i < times; ++i)
            f(round * times + i);
        best = std::min(best, t.nsecsElapsed() / 1000.0 / times);
    }
    return best;
}

// A long Access expression on [生日] built from Date, Format, CDate, CStr and CInt, with four
// BETWEEN 0 AND 7 tests; it becomes the start of the reminder condition.
QString monthDayCondition()
{
    return QStringLiteral(
        "( ( ( ( ([生日]+(CDate(Format(Date(),'yyyy')+\"-01-01\")-CDate(Format([生日],'yyyy')+\"-01-01\"))) -Date() BETWEEN 0 AND 7 ) "
        "and( Format([生日],'mm')+\"-\"+Format([生日],'dd')<>\"01-01\" ) ) or ( ( ([生日]+(CDate(Format(Date(),'yyyy')+\"-01-01\")"
        "-CDate(Format([生日],'yyyy')+\"-01-01\"))) -Date() BETWEEN 0 AND 7 ) and( Format([生日],'mm')+\"-\"+Format([生日],'dd')=\"01-01\" ) )  ) "
        "Or ( ( (([生日]+(CDate(CStr(CInt(Format(Date(),'yyyy'))+1)+\"-01-01\")-CDate(Format([生日],'yyyy')+\"-01-01\"))) -Date() "
        "BETWEEN 0 AND 7 ) and( Format([生日],'mm')+\"-\"+Format([生日],'dd')<>\"01-01\" ) ) or ( ( ([生日]+(CDate(CStr(CInt("
        "Format(Date(),'yyyy'))+1)+\"-01-01\")-CDate(Format([生日],'yyyy')+\"-01-01\"))) -Date() BETWEEN 0 AND 7 ) and( "
        "Format([生日],'mm')+\"-\"+Format([生日],'dd')=\"01-01\" ) )  ) )");
}

// miss: a text never seen; shape: a new text of a known shape (another
// barcode); hit: the same text again.
void report(const char *name, int length, double miss, double shape, double hit, double exec)
{
    // The overhead is the new-literals time over the execute time, in percent, and "first" uses
    // the translate time. For example, 2 µs against 40 µs prints 5.0%.
    std::printf("%-20s %5d chars  translate %7.1f us  new literals %6.2f us  same text %5.2f us  execute %10.1f us"
                "  overhead %5.1f%% (first %5.1f%%)\n",
                name, length, miss, shape, hit, exec, 100.0 * shape / exec, 100.0 * miss / exec);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The row count comes from the first argument through atoi, defaulting to 2000; text that is
    // not a number gives 0.
    const int rows = argc > 1 ? std::atoi(argv[1]) : 2000;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("database.mdb"));
    {
        sqlite3 *h = nullptr;
        // The stock table as the program lays it out (pandian-makedb).
        sqlite3_open(file.toUtf8().constData(), &h);
        // The barcode column has NOCASE collation and its own index, laid out directly in SQLite
        // before the Jet connection opens the file.
        sqlite3_exec(h,
                     "CREATE TABLE \"数据盘点\" (\"条形码\" VARCHAR(255) COLLATE NOCASE, \"盘点数量\" INTEGER);"
                     "CREATE INDEX \"数据盘点_条形码\" ON \"数据盘点\" (\"条形码\");",
                     nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    db::Connection conn(db::JetConnectionString(file));
    conn.Open();
    // The cast gives access to native execution and the translation counters; it holds only while
    // the connection string selects the Jet engine.
    auto &e = static_cast<db::JetEngine &>(conn.engine());
    // A recursive CTE counts i from 1 to rows, giving barcodes B100001 upward and 盘点数量 i % 7 + 1
    // (1 to 7), in native SQL with no translation.
    e.executeNative(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                                   "INSERT INTO \"数据盘点\" SELECT 'B' || (100000 + i), i % 7 + 1 FROM n")
                        .arg(rows));
    // [人员] is made through the connection's Access SQL, then given its columns with Alter Table.
    conn.Execute(QStringLiteral("CREATE TABLE [人员](ID Counter PRIMARY KEY)"));
    conn.Execute(QStringLiteral("Alter Table [人员] Add [姓名] Varchar(50), [生日] DateTime, [部门] Varchar(50)"));
    // Birthdays fall i × 37 % 20000 days after 1960-01-01. For example, i = 1 gives 1960-02-07,
    // and the dates spread over about 55 years.
    e.executeNative(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                                   "INSERT INTO \"人员\" (\"姓名\", \"生日\", \"部门\") SELECT 'P' || i, "
                                   "strftime('%Y-%m-%d 00:00:00', '1960-01-01', '+' || (i * 37 % 20000) || ' days'), 'D' || (i % 9) FROM n")
                        .arg(rows));

    std::printf("rows per table: %d\n", rows);
    const int n = 1000;

    // Scan lookup: every barcode a new text, as at the counter.
    {
        // text(i) asks for barcode 100000 + i + 1, so i below rows matches a stored row; the 5 × n
        // texts go past the data when rows is 2000.
        auto text = [](int i) { return QStringLiteral("select * from [数据盘点] where [条形码]=\"B%1\"").arg(100000 + i + 1); };
        std::vector<QString> texts;
        for (int i = 0; i < 5 * n; ++i)
            texts.push_back(text(i));
        const QString same = text(1);
        // miss calls TranslateStatement directly, outside the engine's cache; shape goes through
        // e.statement with a different text each call; hit repeats one text.
        const double miss = microseconds(n, [&](int i) { db::jet::TranslateStatement(texts[i], {}); });
        const double shape = microseconds(n, [&](int i) { e.statement(texts[i]); });
        const double hit = microseconds(n, [&](int) { e.statement(same); });
        // The statement is translated once outside the timing, so exec measures only the native
        // query.
        const QString native = e.translate(same);
        const double exec = microseconds(n, [&](int) { e.queryNative(native); });
        report("scan lookup", same.size(), miss, shape, hit, exec);
    }
    const QString classCount = QStringLiteral("select count(*) as NUM from (select 条形码 from [数据盘点] Group by [条形码])");
    const QString total = QStringLiteral("select SUM(盘点数量) as NUM from [数据盘点]");
    // Fixed texts have no new-literal case, so the same-text time is passed for both shape and
    // hit.
    for (const auto &[name, sql] : {std::pair{"class count", classCount}, std::pair{"total count", total}}) {
        const double miss = microseconds(n, [&](int) { db::jet::TranslateStatement(sql, {}); });
        const double hit = microseconds(n, [&](int) { e.statement(sql); });
        const QString native = e.translate(sql);
        // Only 20 executions per round, since each one scans the whole table.
        const double exec = microseconds(20, [&](int) { e.queryNative(native); });
        report(name, sql.size(), miss, hit, hit, exec);
    }
    // A long reminder condition: the month-and-day test with a filter.
    {
        QString condition = QStringLiteral("(%1) And (Not IsNULL([生日]))").arg(monthDayCondition());
        int k = 0;
        // Clauses are appended until the condition reaches 2000 characters, each with its own
        // department text and length bound.
        while (condition.size() < 2000) {
            condition += QStringLiteral(" And ([部门]<>\"部门%1\" Or Len([姓名])>%2)").arg(k).arg(k + 1);
            ++k;
        }
        const QString sql = QStringLiteral("select [ID],[人员].[姓名],[人员].[生日] from [人员] where ") + condition + QStringLiteral(" Order by [ID]");
        const double miss = microseconds(100, [&](int) { db::jet::TranslateStatement(sql, {}); });
        const double hit = microseconds(n, [&](int) { e.statement(sql); });
        const QString native = e.translate(sql);
        // One execution per round, since the condition is evaluated against every row of [人员].
        const double exec = microseconds(1, [&](int) { e.queryNative(native); });
        report("reminder condition", condition.size(), miss, hit, hit, exec);
    }
    // The whole path the window takes for one scan: Query open on a new text.
    {
        // i % 900 gives 900 different barcodes, N0 to N899, none of which is stored, so over the
        // 5000 calls each text comes back several times. The printed counters show how many texts
        // were served from the cache and how many were translated.
        const double open = microseconds(n, [&](int i) {
            db::Query q(&conn);
            q.setSQL(QStringLiteral("select * from [数据盘点] where [条形码]=\"N%1\"").arg(i % 900));
            q.Open();
        });
        std::printf("%-20s Query::Open of a new barcode %.1f us; statement texts cached %d, translated %d\n", "scan (Query)",
                    open, e.cachedTranslations(), e.translations());
    }
    return 0;
}
