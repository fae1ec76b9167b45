// GetTableItemDefine for a table of 95 items with layout records, on a
// database that also holds the items of 19 other tables: cold (a fresh
// connection and component, first read) and repeated (the same component
// reading again), median of several runs each.
#include "metadata/DefinitionEntries.h"
#include "platform/core/AppPaths.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Query.h"
#include "runtime/Tessaron.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

// Each table gets this many item rows, and readOnce requires exactly this many item names and this
// many layout entries back, so changing it changes both the data written and the check made on the
// read.
constexpr int Items = 95;
// Number of rows in [数据表信息], each with Items rows in [数据表项目]; only 表7 is read, and the other
// tables just make the item table larger (20 × 95 = 1900 item rows).
constexpr int Tables = 20;

// Maps a value form to an Access column type; any form other than the three named ones becomes
// Text(255).
QString sqlType(metadata::ValueForm f)
{
    switch (f) {
    case metadata::ValueForm::WholeNumber: return QStringLiteral("Integer");
    case metadata::ValueForm::Number: return QStringLiteral("Double");
    case metadata::ValueForm::YesNo: return QStringLiteral("YesNo");
    default: return QStringLiteral("Text(255)");
    }
}

// Builds the SQL literal for one item column. Three columns are matched by name before the form is
// looked at: the table name (so the row belongs to 表N), the status, and the numbering prefix. The
// rest go by form. For example, item 10 gives 3 for a WholeNumber (10 % 7) and False for a YesNo
// (10 is even). A text column gives the quoted 'tag-10'.
QString value(const metadata::ItemEntry &e, int table, int item)
{
    if (e.column == QStringLiteral("数据表名称"))
        return QStringLiteral("'表%1'").arg(table);
    if (e.column == QStringLiteral("状态"))
        return QStringLiteral("'有效'");
    if (e.column == QStringLiteral("编号前辍"))
        return QStringLiteral("'A-<日期>-<管理员名称>'");
    switch (e.form) {
    case metadata::ValueForm::WholeNumber: return QString::number(item % 7);
    case metadata::ValueForm::Number: return QStringLiteral("12.5");
    case metadata::ValueForm::YesNo: return item % 2 ? QStringLiteral("True") : QStringLiteral("False");
    default: return QStringLiteral("'%1-%2'").arg(e.tag).arg(item);
    }
}

void makeDatabase(const QString &path)
{
    // The file is first made with the SQLite library itself, and user_version is set to 1, before
    // the Jet connection string opens it and any table is added.
    sqlite3 *h = nullptr; // an empty database file of the embedded engine
    sqlite3_open(path.toUtf8().constData(), &h);
    sqlite3_exec(h, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    db::Connection c(db::JetConnectionString(path));
    c.Open();
    // The columns of [数据表信息] follow TableEntries in order, each typed through sqlType, after an ID
    // counter.
    QStringList info = {QStringLiteral("[ID] Counter")};
    for (const auto &e : metadata::TableEntries())
        info << QStringLiteral("[%1] %2").arg(e.column, sqlType(e.form));
    c.Execute(QStringLiteral("CREATE TABLE [数据表信息] (%1)").arg(info.join(QLatin1Char(','))));
    // cols and names are built in step, and names lists the INSERT columns in the same order as
    // the values. [显示序号] comes first to match the first value. Entries with an empty column are
    // skipped in both lists, which keeps the two lists aligned with the values loop below.
    QStringList cols = {QStringLiteral("[ID] Counter"), QStringLiteral("[显示序号] Integer")}, names = {"[显示序号]"};
    for (const auto &e : metadata::ItemEntries())
        if (!e.column.isEmpty()) {
            cols << QStringLiteral("[%1] %2").arg(e.column, sqlType(e.form));
            names << QStringLiteral("[%1]").arg(e.column);
        }
    c.Execute(QStringLiteral("CREATE TABLE [数据表项目] (%1)").arg(cols.join(QLatin1Char(','))));
    // One transaction around all 20 table rows and 1900 item rows, so the rows are committed
    // together once.
    c.BeginTrans();
    for (int t = 0; t < Tables; ++t) {
        // Table t gets 编号 t, 名称 表t and 对应表 Tt; the read below asks for 表7.
        c.Execute(QStringLiteral("INSERT INTO [数据表信息] ([编号],[名称],[对应表],[列表锁定列数],[是否分页显示],[每页显示记录数]) "
                                 "VALUES ('%1','表%1','T%1',0,True,100)").arg(t));
        for (int i = 0; i < Items; ++i) {
            // 显示序号 counts down, so item 0 gets 95 and item 94 gets 1: the display order is the
            // reverse of the insertion order.
            QStringList values = {QString::number(Items - i)};
            for (const auto &e : metadata::ItemEntries())
                if (!e.column.isEmpty())
                    values << value(e, t, i);
            c.Execute(QStringLiteral("INSERT INTO [数据表项目] (%1) VALUES (%2)").arg(names.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
        }
    }
    c.CommitTrans();
}

// Takes the vector by value, so sorting leaves the caller's copy unchanged. With an even count it
// returns the upper of the two middle values: index 3 of 7, index 50 of 100. The vector must not
// be empty.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("app.ini"));
    QFile f(ini);
    f.open(QIODevice::WriteOnly);
    f.write("[STRUCTURE]\nCHANGEDATE=2099-01-01\n"); // the upgrade is not due
    f.close();
    // With BENCH_KEEP set, the database goes to a fixed path outside the temporary directory so it
    // outlives the run; that folder must already exist. In both cases the old file is removed
    // first, so the tables are created in a new file.
    const QString path = qEnvironmentVariableIsSet("BENCH_KEEP") ? QStringLiteral("/tmp/x/bench.mdb") : dir.filePath(QStringLiteral("database.mdb"));
    QFile::remove(path);
    makeDatabase(path);

    // Times one GetTableItemDefine of 表7. It ends the process with status 1 if the call fails or
    // does not yield exactly Items names and Items layout entries, printing the record text it
    // got.
    auto readOnce = [](TTessaron &t, db::Connection &c) {
        db::Query q(&c);
        QString record, physical;
        QStringList items, layout;
        QElapsedTimer timer;
        timer.start();
        const bool ok = t.GetTableItemDefine(q, QStringLiteral("表7"), record, items, &layout, physical);
        const double ms = timer.nsecsElapsed() / 1e6;
        if (!ok || items.size() != Items || layout.size() != Items) {
            std::fprintf(stderr, "read failed (%d items, %d layout): %s\n", int(items.size()), int(layout.size()),
                         qPrintable(record));
            std::exit(1);
        }
        return ms;
    };

    std::vector<double> cold;
    // Each cold round opens a new connection and builds a new component, so anything either one
    // keeps from an earlier read starts empty.
    for (int round = 0; round < 7; ++round) {
        db::Connection c(db::JetConnectionString(path));
        c.Open();
        TTessaron t;
        t.Sys_AdoConnection = &c;
        t.setIni_IniFilePath(ini);
        cold.push_back(readOnce(t, c));
    }

    db::Connection c(db::JetConnectionString(path));
    c.Open();
    TTessaron t;
    t.Sys_AdoConnection = &c;
    t.setIni_IniFilePath(ini);
    // This first read is not timed, so the 100 repeated runs measure a component that has already
    // read the table once.
    readOnce(t, c);
    std::vector<double> repeated;
    for (int round = 0; round < 100; ++round)
        repeated.push_back(readOnce(t, c));

    std::printf("GetTableItemDefine, %d items with layout records (%d tables in the database):\n", Items, Tables);
    std::printf("  cold:     median %.2f ms (min %.2f, max %.2f, 7 runs)\n", median(cold),
                *std::min_element(cold.begin(), cold.end()), *std::max_element(cold.begin(), cold.end()));
    std::printf("  repeated: median %.2f ms (min %.2f, max %.2f, 100 runs), %.1f us per item record\n", median(repeated),
                *std::min_element(repeated.begin(), repeated.end()), *std::max_element(repeated.begin(), repeated.end()),
                median(repeated) * 1000 / (2 * Items));
    return 0;
}
