// The structure upgrade: a full forced run on a database in the oldest
// layout with 200 item definitions (median of several fresh copies), and the
// due test as every definitions read asks it once the stamp is cached.
#include "platform/core/AppPaths.h"
#include "platform/core/Clock.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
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

// Builds a database in one script over a raw SQLite handle: the four definition tables, then 200
// rows in 数据表项目 spread 20 per table name, so i=45 becomes item F45 of 表2.
void makeOldest(const QString &path)
{
    sqlite3 *h = nullptr;
    sqlite3_open(path.toUtf8().constData(), &h);
    QString sql = QStringLiteral(
        "CREATE TABLE \"数据表信息\" (ID INTEGER PRIMARY KEY, 编号 TEXT, 名称 TEXT, 对应表 TEXT, 列表锁定列数 INTEGER, "
        "是否分页显示 INTEGER, 每页显示记录数 INTEGER);"
        "CREATE TABLE \"数据表项目\" (ID INTEGER PRIMARY KEY, 项目编号 TEXT, 项目名称 TEXT, 字段名称 TEXT, 数据类型 TEXT, "
        "数据表名称 TEXT, 状态 TEXT, 允许重复值 INTEGER, 自动编号 INTEGER, 是否显示于列表中 INTEGER, 计算公式 TEXT);"
        "CREATE TABLE \"数据指令\" (ID INTEGER PRIMARY KEY, 名称 TEXT);"
        "CREATE TABLE \"数据表提醒\" (ID INTEGER PRIMARY KEY, 数据表名称 TEXT);"
        "BEGIN;");
    // The BEGIN written above and the COMMIT after the loop make the 200 inserts one transaction,
    // so the file is committed once rather than 200 times.
    for (int i = 0; i < 200; ++i)
        sql += QStringLiteral("INSERT INTO \"数据表项目\" (项目编号, 项目名称, 字段名称, 数据类型, 数据表名称, 状态, 允许重复值, 自动编号, "
                              "是否显示于列表中) VALUES ('%1', '项目%1', 'F%1', '字符型', '表%2', '有效', 1, 0, 1);")
                   .arg(i)
                   .arg(i / 20);
    sql += QStringLiteral("COMMIT;");
    sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(h);
}

// Sorts its own copy and takes the upper middle element; for the 7 runs that is index 3, the
// fourth smallest. It expects a non-empty vector.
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
    // An empty INI file, so the component has a file of its own to read and write.
    const QString ini = dir.filePath(QStringLiteral("app.ini"));
    QFile(ini).open(QIODevice::WriteOnly);

    std::vector<double> full;
    // Each round gets a fresh file, db0 to db6, so every forced upgrade starts from the oldest
    // layout and never from one the previous round already upgraded.
    for (int round = 0; round < 7; ++round) {
        const QString path = dir.filePath(QStringLiteral("db%1.mdb").arg(round));
        makeOldest(path);
        db::Connection conn(db::JetConnectionString(path));
        conn.Open();
        // The component keeps a pointer to conn. It is declared after conn, so it is destroyed
        // first at the end of each round.
        TTessaron t;
        t.Sys_AdoConnection = &conn;
        t.setIni_IniFilePath(ini);
        // Only UpgradeStructure is timed, not making or opening the file.
        QElapsedTimer timer;
        timer.start();
        t.UpgradeStructure(true);
        full.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("forced upgrade, oldest layout, 200 items: median %.1f ms (min %.1f, max %.1f, 7 runs)\n", median(full),
                *std::min_element(full.begin(), full.end()), *std::max_element(full.begin(), full.end()));

    // The due test once the stamp is cached: one file-time query.
    TTessaron t;
    t.setIni_IniFilePath(ini);
    // This first, untimed call fills the cache, so the 20,000 timed calls below measure only the
    // cached path.
    t.IsStructureUpgradeDue();
    constexpr int Rounds = 20000;
    QElapsedTimer timer;
    timer.start();
    int due = 0;
    for (int i = 0; i < Rounds; ++i)
        due += t.IsStructureUpgradeDue();
    // Nanoseconds / 1e3 / Rounds gives microseconds per call; 40,000,000 ns over 20,000 calls
    // prints 2.00 us.
    std::printf("due test, stamp cached: %.2f us per call (%d of %d due)\n", timer.nsecsElapsed() / 1e3 / Rounds, due, Rounds);
    return 0;
}
