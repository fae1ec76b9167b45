// qx_Sys_GetDefineParam as a host calls it at start: an INI file that holds
// every key, a database with [系统参数], [邮件参数] and [短信参数]. Target:
// under 20 ms a call.
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/ui/Application.h"
#include "runtime/Tessaron.h"
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

int main(int argc, char **argv)
{
    // Falls back to the offscreen platform only when none is set, so ui::Application can start
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("host.mdb"));
    const QString ini = dir.filePath(QStringLiteral("host.ini"));

    {
        // A new embedded database: an SQLite file with a table of its own.
        sqlite3 *h = nullptr;
        sqlite3_open(file.toUtf8().constData(), &h);
        sqlite3_exec(h, "CREATE TABLE Marker (X INTEGER)", nullptr, nullptr, nullptr);
        sqlite3_close(h);
        db::Connection c(db::JetConnectionString(file));
        c.Open();
        // Three tables. Only [系统参数] gets a row; [邮件参数] and [短信参数] are created empty.
        const char *setup[] = {
            "Create Table [系统参数] ([ID] Counter, [显示登录名] logical, [所属单位] Varchar(50))",
            "Insert Into [系统参数]([显示登录名],[所属单位]) Values (True, \"总部\")",
            "Create Table [邮件参数] ([ID] Counter, [所属单位] Varchar(50), [发件电子邮箱] Varchar(100), "
            "[邮箱帐户名称] Varchar(100), [邮箱登录密码] Varchar(100), [邮件中采用的名称] Varchar(100), "
            "[SMTP服务器] Varchar(100), [邮件显示名称] Varchar(100), [服务器端口] Integer, "
            "[使用SSL/TLS传输] logical, [是否需要登陆] logical, [系统提醒_最后发件日期] Varchar(20))",
            "Create Table [短信参数] ([所属单位] Varchar(50),[短信网关地址] Varchar(255),"
            "[短信用户名] Varchar(50),[短信密码] Varchar(50),[代理模式] Varchar(50),"
            "[代理主机] Varchar(50),[代理端口] Varchar(50),[代理用户名] Varchar(50),"
            "[代理密码] Varchar(50),[系统提醒_最后发件日期] Varchar(255))",
        };
        // The statements run in order, and their results are not checked.
        for (const char *s : setup)
            c.Execute(QString::fromUtf8(s));
    }

    // The first load fills the INI file with every key it writes; the
    // others are added so that every key is read as stored.
    QFile(ini).open(QIODevice::WriteOnly);
    // One connection is shared by the setup component and all 50 timed ones, so opening the
    // database stays outside the timed calls.
    db::Connection connection(db::JetConnectionString(file));
    connection.Open();
    {
        // The setup component lives in its own scope and is destroyed before timing starts; its
        // load and the writes below only prepare the INI file.
        TTessaron t;
        t.Sys_AdoConnection = &connection;
        t.setIni_IniFilePath(ini);
        t.qx_Sys_GetDefineParam();
        // Section, key and value triples, written after the first load so that the timed loads
        // find these keys stored as well.
        const char *more[][3] = {
            {"PARAM", "默认输入法", "pinyin"}, {"PARAM", "单位编号", "U1"}, {"PARAM", "操作机编号", "07"},
            {"PARAM", "本地编号", "L1"}, {"PARAM", "BACKUPBYCMD", "0"}, {"PARAM", "RESTOREBYCOM", "0"},
            {"PAYMONTH", "OverMonthNum", "0"}, {"PAYMONTH", "BeginDay", "1"}, {"PAYMONTH", "ClearDay", "10"},
            {"PARAM", "默认EXCEL格式", "xls"}, {"PARAM", "自动整理字典", "1"}, {"PARAM", "同时显示ACCESS与SQLSERVER公式", "0"},
            {"PARAM", "默认显示图形菜单", "1"}, {"PARAM", "默认显示工具栏", "1"}, {"PARAM", "默认显示状态栏", "1"},
            {"PARAM", "默认显示图示窗口", "0"}, {"PARAM", "默认启动窗口时最大化", "1"}, {"PARAM", "默认启动不显示系统提醒", "0"},
            {"PARAM", "默认全文搜索栏显示位置", "1"}, {"PARAM", "ACE", "12"}, {"PARAM", "LINKMODE", "信息窗口"},
            {"WIN", "FILTERTREEE_WIDTH", "220"}, {"WIN", "FILTERTREEE_VISIBLE", "1"}, {"WIN", "ISNOTSHOWTOOLCAPTION", "0"},
            {"DATAINFOWIN", "WINHEIGHT", "300"}, {"SEARCH", "ISAUTOSEARCH", "1"}, {"EXPORT", "DataOutMode", "1"},
            {"WARING", "LastEmailDate", "2024-03-05"}, {"WARING", "LastNoteDate", "2024-03-05"},
            {"LOGIN", "LASTLOGINUSERNAME", "admin"}, {"TESSARON", "LASTLOGINDATE", "2024-03-05"},
        };
        for (const auto &k : more)
            t.Ini_WriteString(QString::fromUtf8(k[0]), QString::fromUtf8(k[1]), QString::fromUtf8(k[2]));
    }

    // Each iteration builds a new component and points it at the same connection and INI file.
    // Only the qx_Sys_GetDefineParam call falls inside the timing, not the construction or the
    // setup.
    std::vector<double> ms;
    for (int i = 0; i < 50; ++i) {
        TTessaron t; // a host's component, placed and configured, then loaded
        t.Sys_AdoConnection = &connection;
        t.setIni_IniFilePath(ini);
        const auto t0 = std::chrono::steady_clock::now();
        t.qx_Sys_GetDefineParam();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    // After sorting, index 25 of the 50 (the upper middle) is the median reported and back() is
    // the maximum.
    std::sort(ms.begin(), ms.end());
    std::printf("qx_Sys_GetDefineParam: median %.2f ms, max %.2f ms over %zu calls (target under 20 ms)\n",
                ms[ms.size() / 2], ms.back(), ms.size());
    return 0;
}
