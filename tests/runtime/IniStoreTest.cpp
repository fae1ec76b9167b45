/*
 * Tests the INI store of TTessaron: every read and write raises one fixed message unless
 * Ini_IniFilePath names an existing file, missing or non-numeric keys give fixed defaults, section
 * and key names ignore case, and usability is checked again on each call, so deleting or later
 * creating the file changes the outcome. raisedBy turns an Exception into its Message so each
 * refusal can be compared with Missing.
 */
#include "platform/core/Exception.h"
#include "runtime/Tessaron.h"
#include "tests/common/QtPrinters.h"
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString Missing = QStringLiteral("INI文件不存在,请先指定要访问的INI文件");

// A failed ASSERT_TRUE returns from this void helper only, not from the calling test.
void makeFile(const QString &path, const QByteArray &content = "[PARAM]\n")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Returns "<nothing raised>" when op completes, so a missing raise shows up as a mismatch with the
// expected message; exceptions of other types are not caught.
QString raisedBy(const std::function<void()> &op)
{
    try {
        op();
    } catch (const Exception &e) {
        return e.Message;
    }
    return QStringLiteral("<nothing raised>");
}

// Every one of the seven operations refuses to work without a usable file.
void expectAllRefuse(TTessaron &t)
{
    const QString s = QStringLiteral("PARAM"), k = QStringLiteral("Key");
    EXPECT_FALSE(t.Ini_IsUsable());
    EXPECT_EQ(raisedBy([&] { t.Ini_ReadBool(s, k); }), Missing);
    EXPECT_EQ(raisedBy([&] { t.Ini_ReadInteger(s, k); }), Missing);
    EXPECT_EQ(raisedBy([&] { t.Ini_ReadString(s, k); }), Missing);
    EXPECT_EQ(raisedBy([&] { t.Ini_WriteBool(s, k, true); }), Missing);
    EXPECT_EQ(raisedBy([&] { t.Ini_WriteInteger(s, k, 1); }), Missing);
    EXPECT_EQ(raisedBy([&] { t.Ini_WriteString(s, k, QStringLiteral("v")); }), Missing);
}

// Four unusable settings in turn: unset, blank, a file that does not exist and a folder; the
// attempts must not create the missing file.
TEST(IniStore, NoPathBlankPathOrMissingFileRaise)
{
    QTemporaryDir dir;
    TTessaron t;
    expectAllRefuse(t);
    t.setIni_IniFilePath(QStringLiteral("   "));
    expectAllRefuse(t);
    t.setIni_IniFilePath(dir.filePath(QStringLiteral("none.ini")));
    expectAllRefuse(t);
    EXPECT_EQ(t.Sys_IniFile, nullptr);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.ini")))); // never created
    t.setIni_IniFilePath(dir.path()); // a folder is no file
    expectAllRefuse(t);
}

TEST(IniStore, MissingKeysGiveFixedDefaultsAndWritesCreateThem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("app.ini"));
    // 0x1F is expected to read as the integer 31; Word is not a number, so it reads as the integer
    // default -1 and as false; Two is non-zero and reads as true.
    makeFile(path, "[PARAM]\nHex=0x1F\nWord=abc\nTwo=2\n");
    TTessaron t;
    t.setIni_IniFilePath(path);
    ASSERT_TRUE(t.Ini_IsUsable());
    ASSERT_NE(t.Sys_IniFile, nullptr);

    EXPECT_FALSE(t.Ini_ReadBool(QStringLiteral("PARAM"), QStringLiteral("None")));
    EXPECT_EQ(t.Ini_ReadInteger(QStringLiteral("PARAM"), QStringLiteral("None")), -1);
    EXPECT_EQ(t.Ini_ReadString(QStringLiteral("PARAM"), QStringLiteral("None")), QString());
    EXPECT_EQ(t.Ini_ReadInteger(QStringLiteral("param"), QStringLiteral("hex")), 31);
    EXPECT_EQ(t.Ini_ReadInteger(QStringLiteral("PARAM"), QStringLiteral("Word")), -1);
    EXPECT_FALSE(t.Ini_ReadBool(QStringLiteral("PARAM"), QStringLiteral("Word")));
    EXPECT_TRUE(t.Ini_ReadBool(QStringLiteral("PARAM"), QStringLiteral("Two")));

    t.Ini_WriteBool(QStringLiteral("WARING"), QStringLiteral("On"), true);
    // clWindowText is expected to be 0xFF000008, which as int is 4278190088 - 4294967296 =
    // -16777208, the text read back below.
    t.Ini_WriteInteger(QStringLiteral("SHOWPARAM"), QStringLiteral("ComItemColor"), int(TTessaron::clWindowText));
    t.Ini_WriteString(QStringLiteral("PARAM"), QStringLiteral("单位名称"), QStringLiteral("岚禾"));
    // Read back with differently cased section and key names, which still find the written entry.
    EXPECT_TRUE(t.Ini_ReadBool(QStringLiteral("waring"), QStringLiteral("ON")));
    EXPECT_EQ(t.Ini_ReadString(QStringLiteral("SHOWPARAM"), QStringLiteral("ComItemColor")), QStringLiteral("-16777208"));
    EXPECT_EQ(t.Ini_ReadString(QStringLiteral("PARAM"), QStringLiteral("单位名称")), QStringLiteral("岚禾"));
}

// Removal makes every operation raise, and recreating the file at the same path makes it readable
// again without setting the path anew.
TEST(IniStore, DeletedFileRaisesAndRecreatedFileWorksAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("app.ini"));
    makeFile(path, "[PARAM]\nA=1\n");
    TTessaron t;
    t.setIni_IniFilePath(path);
    EXPECT_EQ(t.Ini_ReadInteger(QStringLiteral("PARAM"), QStringLiteral("A")), 1);
    QFile::remove(path);
    expectAllRefuse(t);
    makeFile(path, "[PARAM]\nA=2\n");
    EXPECT_TRUE(t.Ini_IsUsable());
    EXPECT_EQ(t.Ini_ReadInteger(QStringLiteral("PARAM"), QStringLiteral("A")), 2);
}

// Pointing the path at a missing file drops the old binding rather than falling back to it; once
// the file appears, the store binds to the new path, as FileName shows.
TEST(IniStore, PathOfAMissingFileBindsNothingAndNeverReachesTheOldFile)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.ini"));
    const QString second = dir.filePath(QStringLiteral("second.ini"));
    makeFile(first, "[PARAM]\nA=1\n");
    TTessaron t;
    t.setIni_IniFilePath(first);
    t.setIni_IniFilePath(second);
    EXPECT_EQ(t.Ini_IniFilePath(), second);
    expectAllRefuse(t);
    // The file appears later at the new path: the store uses it, and the
    // first file is left alone.
    makeFile(second, "[PARAM]\nA=2\n");
    EXPECT_EQ(t.Ini_ReadInteger(QStringLiteral("PARAM"), QStringLiteral("A")), 2);
    t.Ini_WriteInteger(QStringLiteral("PARAM"), QStringLiteral("A"), 3);
    QFile f(first);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first file's bytes are unchanged after the write of 3 to the second.
    EXPECT_EQ(f.readAll(), QByteArray("[PARAM]\nA=1\n"));
    EXPECT_EQ(t.Sys_IniFile->FileName(), second);
}

TEST(IniStore, BlanksAroundThePath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("app.ini"));
    makeFile(path, "[PARAM]\nA=1\n");
    TTessaron t;
    // The setter binds the trimmed path, but usability asks for a file at
    // the path as given.
    t.setIni_IniFilePath(path + QStringLiteral("  "));
    EXPECT_EQ(t.Sys_IniFile, nullptr);
    EXPECT_FALSE(t.Ini_IsUsable());
}

// A write to a read-only file raises "Unable to write to" followed by the path, and the stored
// value stays 1.
TEST(IniStore, RefusedWriteRaisesThePlatformMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("app.ini"));
    makeFile(path, "[PARAM]\nA=1\n");
    // Read permission for owner and group only; the owner's write bit is cleared.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    TTessaron t;
    t.setIni_IniFilePath(path);
    EXPECT_EQ(raisedBy([&] { t.Ini_WriteInteger(QStringLiteral("PARAM"), QStringLiteral("A"), 2); }),
              QStringLiteral("Unable to write to %1").arg(path));
    EXPECT_EQ(t.Ini_ReadInteger(QStringLiteral("PARAM"), QStringLiteral("A")), 1);
}

} // namespace
