/*
 * Checks TTessaron as constructed: values read by name through the Qt property system, plain
 * member defaults and the helper objects it creates, that published properties can be set by name,
 * and that deleting its QObject owner destroys it while a connection it was given stays open and
 * usable.
 */
#include "platform/db/ConnectionString.h"
#include "platform/db/Connection.h"
#include "runtime/Tessaron.h"
#include "sql/QX.h"
#include "tests/common/TestSupport.h"
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(Tessaron, ConstructionValues)
{
    TTessaron t;
    // Each name goes through QObject::property, so a misspelt or unpublished name gives an invalid
    // QVariant and the comparison fails.
    const std::pair<const char *, QVariant> published[] = {
        {"Sys_DatabaseClass", QStringLiteral("access")}, {"Sys_AppPath", QString()}, {"Ini_IniFilePath", QString()},
        {"Prt_PrinterIndex", 0}, {"Prt_IsHorizontal", false}, {"Prt_PrinterFontSize", 10}, {"Prt_PageWidth", 20},
        {"Prt_PageLines", -1}, {"Prt_BlankLinesForEnter", 1}, {"Prt_BlankLinesForEnd", 3}};
    for (const auto &[name, value] : published)
        EXPECT_EQ(t.property(name), value) << name;
    EXPECT_EQ(t.property("Sys_AdoConnection").value<db::Connection *>(), nullptr);

    EXPECT_FALSE(t.Sys_ReminderTimer->isActive());
    EXPECT_EQ(t.Sys_ReminderTimer->interval(), 100000);
    EXPECT_EQ(t.Sys_DialectHelper->DialectCode, QStringLiteral("A"));
    EXPECT_EQ(t.Sys_DialectHelper->Sys_ADOConnection, nullptr);
    // The object is its own window owner by default; WinShowTest clears this in
    // NothingWithoutAWindowOwner to turn geometry handling off.
    EXPECT_EQ(t.Sys_WindowOwner, &t);

    EXPECT_EQ(t.Def_DbBarSleepNum, 500);
    EXPECT_EQ(t.Def_PayMonthOverMonthNum, -100);
    EXPECT_EQ(t.Def_PayMonthBeginDay, -1);
    EXPECT_EQ(t.Def_PayMonthClearDay, -1);
    EXPECT_EQ(t.Def_DataOutMode, 1);
    EXPECT_EQ(t.Def_ExcelFormat, QStringLiteral("xls"));
    EXPECT_EQ(t.Def_RealTimeInterval, 100000);
    EXPECT_FALSE(t.Def_BackupByCmd || t.Def_RestoreByCmd || t.Def_AutoEmailOnRealTime || t.Def_AutoNoteOnRealTime);
    EXPECT_TRUE(t.Def_LastEmailDate.isEmpty() && t.Def_UnitNo.isEmpty() && t.Sys_UnitName.isEmpty());
    EXPECT_FALSE(t.Sys_MultiUnit);
    // The same colour that appears in INI files as the signed integer -16777208.
    EXPECT_EQ(t.T_Win_ComItemColor, 0xFF000008u);
    // The constructor value differs from the 0x00808080 (8421504) that a fresh INI file supplies
    // in WinShowTest.
    EXPECT_EQ(t.T_Win_ReadonlyItemColor, 0x00747474u);
    EXPECT_EQ(t.Mail_CharSet, QStringLiteral("gb2312"));
    EXPECT_FALSE(t.OnRightsRange || t.OnTableDefineLoaded || t.OnTableItemLayout);
}

TEST(Tessaron, PublishedPropertiesWritableByName)
{
    TTessaron t;
    db::Connection c;
    // setProperty returns true only for a declared property; an unknown name would add a dynamic
    // property and return false.
    EXPECT_TRUE(t.setProperty("Sys_AdoConnection", QVariant::fromValue(&c)));
    EXPECT_TRUE(t.setProperty("Sys_DatabaseClass", QStringLiteral("sqlserver")));
    EXPECT_TRUE(t.setProperty("Prt_PageWidth", 0));
    EXPECT_EQ(t.Sys_AdoConnection, &c);
    EXPECT_EQ(t.Sys_DatabaseClass, QStringLiteral("sqlserver"));
    EXPECT_EQ(t.Prt_PageWidth, 0);
}

TEST(Tessaron, DestroyedWithItsOwnerLeavingTheConnection)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("d.mdb"));
    testing_support::MakeStockDatabase(file);
    db::Connection c(db::JetConnectionString(file));
    c.Open();
    // Qt deletes child objects with their parent, and the QPointer turns null when that happens.
    auto *owner = new QWidget;
    auto *t = new TTessaron(owner);
    t->Sys_AdoConnection = &c;
    QPointer<TTessaron> alive(t);
    delete owner;
    EXPECT_TRUE(alive.isNull());
    // The connection is not closed when the object is destroyed, and it still runs statements.
    EXPECT_TRUE(c.Connected());
    EXPECT_EQ(c.Execute(QStringLiteral("Delete from [数据盘点]")), 0);
}

} // namespace
