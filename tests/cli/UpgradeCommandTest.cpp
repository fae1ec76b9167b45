// The upgrade and dict subcommands, run as a black box.
#include "tests/common/QtPrinters.h"
#include "tests/common/ScratchDatabase.h"
#include "tests/common/TestSupport.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

const auto tessaron = testing_support::RunTessaron;

TEST(CmdUpgrade, ForcedUpgradeThenDictionaryConversion)
{
    // The old dictionary holds a root 性别 (ID 1) and its child 男 (ID 2, PID 1); the QX_DATADICT
    // tables start empty, and one 数据表项目 row points at 性别.
    testing_support::ScratchDatabase db{{
        "CREATE TABLE \"数据表信息\" (ID INTEGER PRIMARY KEY, 名称 TEXT)",
        "CREATE TABLE \"数据表项目\" (ID INTEGER PRIMARY KEY, 项目名称 TEXT, 数据类型 TEXT, 允许重复值 INTEGER, "
        "自动编号 INTEGER, 是否显示于列表中 INTEGER, 计算公式 TEXT, 相关字典 TEXT)",
        "INSERT INTO \"数据表项目\" (项目名称, 相关字典) VALUES ('性别', '性别')",
        "CREATE TABLE \"数据指令\" (ID INTEGER PRIMARY KEY)",
        "CREATE TABLE \"数据字典\" (ID INTEGER, PID INTEGER, ShowLevel INTEGER, CAPTION TEXT, IsLockCaption INTEGER, "
        "IsLockItem INTEGER)",
        "INSERT INTO \"数据字典\" VALUES (1, 0, 0, '性别', 0, 0), (2, 1, 1, '男', 0, 0)",
        "CREATE TABLE QX_DATADICT_GROUP (ID INTEGER PRIMARY KEY, 序号 INTEGER, 名称 TEXT, 备注 TEXT, AddDateTime TEXT, "
        "AddOperator TEXT, LastModDateTime TEXT, LastModOperator TEXT)",
        "CREATE TABLE QX_DATADICT_CLASS (ID INTEGER PRIMARY KEY, 组序 INTEGER, 组名 TEXT, 序号 INTEGER, 名称 TEXT, 全称 TEXT, "
        "锁定编辑本类名 INTEGER, 锁定编辑子项目 INTEGER, 备注 TEXT, 约束信息 TEXT, AddDateTime TEXT, AddOperator TEXT, "
        "LastModDateTime TEXT, LastModOperator TEXT)",
        "CREATE TABLE QX_DATADICT_ITEM (ID INTEGER PRIMARY KEY, 组序 INTEGER, 组名 TEXT, 类序 INTEGER, 类名 TEXT, "
        "上级代码 TEXT, 序号 INTEGER, 代码 TEXT, 名称 TEXT, 综合名称 TEXT, 分级名称 TEXT, 备注 TEXT, 约束信息 TEXT, "
        "ImageIndexField INTEGER, AddDateTime TEXT, AddOperator TEXT, LastModDateTime TEXT, LastModOperator TEXT)",
    }};
    // Closed before the tessaron processes open the same file.
    db.connection->Close();
    const QString ini = db.dir.filePath(QStringLiteral("app.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Only this key is written; after the forced upgrade it holds the --today date.
    f.write("[STRUCTURE]\nCHANGEDATE=2099-01-01\n");
    f.close();
    // Options shared by every call; --today fixes the program's date at 2024-03-05.
    const QStringList g{QStringLiteral("--mdb"), db.path, QStringLiteral("--ini"), ini, QStringLiteral("--today"),
                        QStringLiteral("2024-03-05")};

    // Not due (the stamp is after the program's date): nothing happens.
    EXPECT_EQ(tessaron(g + QStringList{"upgrade"}).code, 0);
    // 数据指令 still has only its ID column, so the plain upgrade changed no tables.
    EXPECT_EQ(tessaron(g + QStringList{"sql", "columns", "数据指令"}).out, QStringLiteral("ID\n"));

    // --force runs the upgrade regardless of the stamp and prints nothing on success.
    const auto forced = tessaron(g + QStringList{"upgrade", "--force"});
    EXPECT_EQ(forced.code, 0) << forced.err.toStdString();
    EXPECT_EQ(forced.out, QString());
    // The forced upgrade added columns to 数据指令, among them ACCESS指令13.
    EXPECT_TRUE(tessaron(g + QStringList{"sql", "columns", "数据指令"}).out.contains(QStringLiteral("ACCESS指令13\n")));
    EXPECT_EQ(tessaron(g + QStringList{"ini", "get", "STRUCTURE", "CHANGEDATE", "string"}).out, QStringLiteral("2024-03-05\n"));

    EXPECT_EQ(tessaron(g + QStringList{"dict", "convert"}).code, 0);
    // dict convert copies the old child 男 into QX_DATADICT_ITEM with code 1.1.1.
    EXPECT_EQ(tessaron(g + QStringList{"sql", "query", "select [代码], [名称] from [QX_DATADICT_ITEM]"}).out,
              QStringLiteral("代码\t名称\n1.1.1\t男\n"));
    // The field's dictionary reference is rewritten from the old caption to the three-part name
    // 通用类型组.性别.名称.
    EXPECT_EQ(tessaron(g + QStringList{"sql", "query", "select [相关字典] from [数据表项目]"}).out,
              QStringLiteral("相关字典\n通用类型组.性别.名称\n"));

    // An extra argument, a missing action and a missing --mdb are all usage errors and exit 2.
    EXPECT_EQ(tessaron(g + QStringList{"upgrade", "now"}).code, 2);
    EXPECT_EQ(tessaron(g + QStringList{"dict"}).code, 2);
    EXPECT_EQ(tessaron({QStringLiteral("upgrade")}).code, 2);
}

} // namespace
