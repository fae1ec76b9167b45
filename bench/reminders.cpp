// One e-mail scan and one SMS scan over a data table of 100,000 records with
// 20 reminder rows of all six types (solar and lunar), the senders replaced
// by recorders: total time and time per reminder row.
#include "metadata/DefinitionEntries.h"
#include "platform/core/AppPaths.h"
#include "platform/core/Clock.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/jet/JetEngine.h"
#include "platform/db/Query.h"
#include "runtime/Tessaron.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>

namespace {

// The number of rows put in [合同].
constexpr int Records = 100000;

// Processor time of the whole process in milliseconds, through POSIX CLOCK_PROCESS_CPUTIME_ID, so
// waiting on the machine's load is not counted.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Any form other than the three named ones becomes Text(255).
QString sqlType(metadata::ValueForm f)
{
    switch (f) {
    case metadata::ValueForm::WholeNumber: return QStringLiteral("Integer");
    case metadata::ValueForm::Number: return QStringLiteral("Double");
    case metadata::ValueForm::YesNo: return QStringLiteral("YesNo");
    default: return QStringLiteral("Text(255)");
    }
}

// One table definition (编号 1, named 合同, stored in table 合同) and four items that map display names
// to the fields XM, DQ, JE and SJ.
void definitions(db::Connection &c)
{
    QStringList info = {QStringLiteral("[ID] Counter")};
    for (const auto &e : metadata::TableEntries())
        info << QStringLiteral("[%1] %2").arg(e.column, sqlType(e.form));
    c.Execute(QStringLiteral("CREATE TABLE [数据表信息] (%1)").arg(info.join(QLatin1Char(','))));
    c.Execute(QStringLiteral("INSERT INTO [数据表信息] ([编号],[名称],[对应表],[列表锁定列数],[是否分页显示],[每页显示记录数]) "
                             "VALUES ('1','合同','合同',0,True,100)"));
    QStringList cols = {QStringLiteral("[ID] Counter"), QStringLiteral("[显示序号] Integer")};
    for (const auto &e : metadata::ItemEntries())
        if (!e.column.isEmpty())
            cols << QStringLiteral("[%1] %2").arg(e.column, sqlType(e.form));
    c.Execute(QStringLiteral("CREATE TABLE [数据表项目] (%1)").arg(cols.join(QLatin1Char(','))));
    // Each row holds the item name, field name, data type and sort order; an empty sort order is
    // written as Null, so only 姓名 is sorted.
    const char *items[][4] = {{"姓名", "XM", "字符型", "升序"}, {"合同到期", "DQ", "日期型", ""}, {"金额", "JE", "数字型", ""},
                              {"手机", "SJ", "字符型", ""}};
    int n = 0;
    for (const auto &i : items)
        c.Execute(QStringLiteral("INSERT INTO [数据表项目] ([显示序号],[项目编号],[项目名称],[显示名称],[字段名称],[数据类型],[数据表编号],"
                                 "[数据表名称],[对应表],[状态],[排序]) VALUES (%1,'%1','%2','%2','%3','%4','1','合同','合同','有效',%5)")
                      .arg(++n)
                      .arg(QString::fromUtf8(i[0]), QString::fromUtf8(i[1]), QString::fromUtf8(i[2]),
                           *i[3] ? QStringLiteral("'%1'").arg(QString::fromUtf8(i[3])) : QStringLiteral("Null")));
}

// The 100,000 rows go in through one prepared SQLite statement inside one transaction, bypassing
// the Access SQL layer; [合同] itself is created through it first.
void data(db::Connection &c)
{
    c.Execute(QStringLiteral("CREATE TABLE [合同] ([ID] Counter, [XM] Text(20), [DQ] DateTime, [JE] Double, [SJ] Text(20))"));
    sqlite3 *h = static_cast<db::JetEngine &>(c.engine()).handle();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO \"合同\" (XM, DQ, JE, SJ) VALUES (?, ?, ?, ?)", -1, &st, nullptr);
    const QDate first(1990, 1, 1);
    for (int i = 0; i < Records; ++i) {
        const QByteArray name = QStringLiteral("客户%1").arg(i).toUtf8();
        // Row i is dated (i × 37) % 13000 days after 1990-01-01, stored as text. For example, i =
        // 1 gives 1990-02-07 00:00:00, and the dates cover about 35 years.
        const QByteArray date = first.addDays((i * 37) % 13000).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), name.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, date.constData(), date.size(), SQLITE_TRANSIENT);
        // JE is i % 1000, so each value from 0 to 999 appears 100 times. For example, [金额]>998
        // matches 100 rows and JE<2 matches 200.
        sqlite3_bind_double(st, 3, i % 1000);
        // Every row gets the same phone number; a string literal outlives the statement, so
        // SQLITE_STATIC is enough.
        sqlite3_bind_text(st, 4, "13800000000", -1, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
}

void reminders(db::Connection &c)
{
    c.Execute(QStringLiteral("CREATE TABLE [数据表提醒] ([ID] Counter, [数据表] Text(50), [显示项目] Text(255), [提醒名称] Text(50), "
                             "[提醒类型] Text(50), [数据项目] Text(50), [提醒数值] Double, [提前提醒天数] Double, [农历] YesNo, "
                             "[信息过滤条件] Text(255), [查询条件] Text(255), [SQL语句] Text(255), [自动发送提醒邮件] YesNo, "
                             "[邮箱地址] Text(255), [自动发送提醒短信] YesNo, [手机号码] Text(255), [短信内容] Text(255))"));
    // Each row gives the type, 提醒数值, 提前提醒天数, 农历 and a condition, all as SQL literals. The
    // condition goes to [查询条件], except for the SQL-statement type, where it goes to [SQL语句].
    const char *rows[][5] = {
        // type, value, notice, lunar, condition
        {"<日期型-年月日>提醒", "Null", "3", "False", "Null"},  {"<日期型-年月日>提醒", "Null", "30", "True", "Null"},
        {"<日期型-年月日>提醒", "Null", "0", "False", "Null"},  {"<日期型-年月日>提醒", "Null", "7", "True", "Null"},
        {"<日期型-月日>提醒", "Null", "3", "False", "Null"},    {"<日期型-月日>提醒", "Null", "3", "True", "Null"},
        {"<日期型-月日>提醒", "Null", "10", "False", "Null"},   {"<日期型-月日>提醒", "Null", "10", "True", "Null"},
        {"<日期型-年份>提醒", "10", "3", "False", "Null"},      {"<日期型-年份>提醒", "20", "3", "True", "Null"},
        {"<日期型-年份>提醒", "5", "0", "False", "Null"},       {"<日期型-年份>提醒", "30", "0", "True", "Null"},
        {"<数字型>提醒", "500", "Null", "False", "Null"},       {"<数字型>提醒", "7", "Null", "False", "Null"},
        {"<数字型>提醒", "999", "Null", "False", "Null"},       {"<查询结果>提醒", "Null", "Null", "False", "'[金额]>998'"},
        {"<查询结果>提醒", "Null", "Null", "False", "'[姓名]=\"客户77\"'"}, {"<SQL语句>提醒", "Null", "Null", "False", "'JE=3'"},
        {"<SQL语句>提醒", "Null", "Null", "False", "'JE<2'"},   {"<查询结果>提醒", "Null", "Null", "False", "'[金额]=0'"},
    };
    int n = 0;
    for (const auto &r : rows) {
        const QString type = QString::fromUtf8(r[0]);
        const bool sql = type == QStringLiteral("<SQL语句>提醒");
        // 数据项目 is 合同到期 for the date types, 金额 for the number type and Null otherwise. Every row
        // starts with both e-mail and SMS sending set to True.
        c.Execute(QStringLiteral("INSERT INTO [数据表提醒] ([数据表],[显示项目],[提醒名称],[提醒类型],[数据项目],[提醒数值],[提前提醒天数],"
                                 "[农历],[查询条件],[SQL语句],[自动发送提醒邮件],[邮箱地址],[自动发送提醒短信],[手机号码],[短信内容]) "
                                 "VALUES ('合同','姓名,合同到期,金额','提醒%1','%2',%3,%4,%5,%6,%7,%8,True,'a@example.com',True,"
                                 "'13800000001','[姓名]的合同[合同到期]到期')")
                      .arg(++n)
                      .arg(type, type.startsWith(QStringLiteral("<日期")) ? QStringLiteral("'合同到期'")
                                 : type.startsWith(QStringLiteral("<数字")) ? QStringLiteral("'金额'") : QStringLiteral("Null"),
                           QString::fromUtf8(r[1]), QString::fromUtf8(r[2]), QString::fromUtf8(r[3]),
                           sql ? QStringLiteral("Null") : QString::fromUtf8(r[4]), sql ? QString::fromUtf8(r[4]) : QStringLiteral("Null")));
    }
    // The mail and SMS parameter tables each get one row, with the last-send date left empty.
    c.Execute(QStringLiteral("CREATE TABLE [邮件参数] ([ID] Counter, [所属单位] Text(50), [系统提醒_最后发件日期] Text(20))"));
    c.Execute(QStringLiteral("CREATE TABLE [短信参数] ([ID] Counter, [所属单位] Text(50), [系统提醒_最后发件日期] Text(20))"));
    c.Execute(QStringLiteral("INSERT INTO [邮件参数] ([所属单位]) VALUES ('本部')"));
    c.Execute(QStringLiteral("INSERT INTO [短信参数] ([所属单位]) VALUES ('本部')"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("app.ini"));
    QFile f(ini);
    f.open(QIODevice::WriteOnly);
    f.write("[STRUCTURE]\nCHANGEDATE=2099-01-01\n");
    f.close();
    const QString path = dir.filePath(QStringLiteral("database.mdb"));
    {
        sqlite3 *h = nullptr;
        sqlite3_open(path.toUtf8().constData(), &h);
        sqlite3_exec(h, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    db::Connection c(db::JetConnectionString(path));
    c.Open();
    definitions(c);
    data(c);
    reminders(c);
    // A fixed today makes the set of due records independent of the day the bench runs.
    core::SetToday(QDate(2024, 3, 5));

    TTessaron t;
    t.Sys_AdoConnection = &c;
    t.setIni_IniFilePath(ini);
    // The recorders keep the bodies; their records are counted after the clock.
    int mails = 0, mailRecords = 0, sms = 0;
    QStringList bodies;
    // The senders are replaced by recorders: an e-mail adds to the count and keeps its body, and
    // an SMS only adds to its count.
    t.Sys_ReminderEmailSender = [&](const QString &, const QString &, const QString &body) {
        ++mails;
        bodies << body;
    };
    t.Sys_ReminderSmsSender = [&](const QString &, const QString &) { ++sms; };

    double lastCpuMs = 0; // the processor time of the last run: what the machine's load does not change
    auto run = [&](bool email) {
        // All four last-send dates are reset to the day before the fixed today before each run, so
        // every run starts from the same dates.
        t.Def_LastEmailDate = t.Def_LastNoteDate = t.Mail_LastSendDate = t.Note_LastSendDate = QStringLiteral("2024-03-04");
        QElapsedTimer timer;
        timer.start();
        const double cpu0 = cpuMs();
        email ? t.ScanEmailReminders() : t.ScanSmsReminders();
        const double ms = timer.nsecsElapsed() / 1e6;
        lastCpuMs = cpuMs() - cpu0;
        // Records are counted from the kept bodies after the clock stops: the number of <tr> in
        // each body minus one.
        for (const QString &b : bodies)
            mailRecords += int(b.count(QStringLiteral("<tr>"))) - 1;
        bodies.clear();
        return ms;
    };
    // "bench_reminders ID": that reminder row alone, for a profiler.
    if (argc > 1) {
        // The comparison sets e-mail sending to True only on the row with that ID and to False on
        // all others. An argument that is not a number gives 0, which matches no row.
        c.Execute(QStringLiteral("UPDATE [数据表提醒] SET [自动发送提醒邮件] = ([ID] = %1)").arg(QString::fromLocal8Bit(argv[1]).toInt()));
        std::printf("row %s alone: %.1f ms, %d records\n", argv[1], run(true), mailRecords);
        return 0;
    }
    // The e-mail scan runs before the SMS scan, and each one's processor time is read right after
    // it.
    const double mailMs = run(true);
    const double mailCpu = lastCpuMs;
    const double smsMs = run(false);
    const double smsCpu = lastCpuMs;
    std::printf("reminder scans, %d records, 20 reminder rows (six types, solar and lunar):\n", Records);
    // The per-row figure divides by 20, the number of reminder rows inserted.
    std::printf("  e-mail scan: %.0f ms (%.1f ms per reminder row), %d e-mails listing %d records\n", mailMs, mailMs / 20, mails,
                mailRecords);
    std::printf("  SMS scan:    %.0f ms (%.1f ms per reminder row), %d messages\n", smsMs, smsMs / 20, sms);
    std::printf("  both:        %.0f ms (processor time %.0f ms)\n", mailMs + smsMs, mailCpu + smsCpu);

    // Each reminder row alone (the e-mail scan): what the time goes to.
    std::printf("  per row, e-mail scan alone:\n");
    for (int id = 1; id <= 20; ++id) {
        // Each pass leaves only row id set to send e-mail; after the loop only row 20 stays set.
        c.Execute(QStringLiteral("UPDATE [数据表提醒] SET [自动发送提醒邮件] = ([ID] = %1)").arg(id));
        // The difference from before gives the records this row alone produced.
        const int before = mailRecords;
        const double ms = run(true);
        // The row's type and 农历 are read back only to label the printed line.
        db::Query q(&c);
        q.setSQL(QStringLiteral("select [提醒类型], [农历] from [数据表提醒] where [ID] = %1").arg(id));
        q.Open();
        std::printf("    %2d %-16s %-5s %7.1f ms, %6d records\n", id, qPrintable(q.FieldByName("提醒类型").AsString()),
                    q.FieldByName("农历").AsBoolean() ? "lunar" : "solar", ms, mailRecords - before);
    }
    return 0;
}
