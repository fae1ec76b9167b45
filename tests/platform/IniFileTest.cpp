/*
 * Tests ini::IniFile on files that each test writes byte by byte into a temporary folder before it
 * constructs the object. The reads cover integers, booleans and texts, with sections and keys
 * looked up regardless of case. The writes rewrite only the line they touch or add a line at the
 * end of its section, keep the file's encoding (GBK or UTF-8, judged from its bytes) and line
 * ends, and raise Exception while leaving the file as it was when the write is refused. The bytes
 * helper reads the result back raw so the expected files can be compared exactly.
 */
#include "platform/core/Exception.h"
#include "platform/ini/IniFile.h"
#include "tests/common/QtPrinters.h"
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    // QTemporaryDir removes itself with the fixture, so each test starts in an empty folder of its
    // own.
    QTemporaryDir dir;
    QString path(const QString &name = QStringLiteral("t.ini")) const { return dir.filePath(name); }

    // ASSERT_TRUE inside a void helper returns only from put; the test itself goes on, and its
    // later checks then fail on the missing file.
    void put(const QByteArray &bytes, const QString &name = QStringLiteral("t.ini")) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray bytes(const QString &name = QStringLiteral("t.ini")) const
    {
        QFile f(path(name));
        // A missing or unreadable file gives empty bytes, so a comparison fails instead of the
        // test stopping.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(IniFileTest, IntegersReadAsThePlatformDoes)
{
    put("[P]\n"
        "dec=31\nhex=0x1F\nHEX=0X1f\nneg=-5\nword=abc\nmixed=12abc\nempty=\n"
        "blanks =   7   \nquoted=\"42\"\nallbits=0xFFFFFFFF\nbig=2147483648\nmin=-2147483648\n"
        "colour=-16777208\nhexonly=0x\nneghex=-0x80000000\n");
    const ini::IniFile f(path());
    // Worked cases: "12abc" is not wholly a number, so it gives the default -1 and not 12;
    // "0xFFFFFFFF" is 4294967295 and "2147483648" is one past INT_MAX, so both fall back;
    // "-0x80000000" is exactly INT_MIN and is taken; "0x" with no digits falls back. Blanks are
    // trimmed and double quotes stripped, so "   7   " gives 7 and "\"42\"" gives 42.
    const struct { const char *key; int expected; } cases[] = {
        {"dec", 31}, {"hex", 31}, {"HEX", 31}, {"neg", -5}, {"word", -1}, {"mixed", -1},
        {"empty", -1}, {"blanks", 7}, {"quoted", 42}, {"allbits", -1}, {"big", -1},
        {"min", INT_MIN}, {"colour", -16777208}, {"hexonly", -1}, {"neghex", INT_MIN}, {"missing", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(f.ReadInteger(QStringLiteral("p"), QString::fromLatin1(c.key), -1), c.expected) << c.key;
    // A different default comes back for a non-number, which shows that the -1 above is the
    // default and not a parse result.
    EXPECT_EQ(f.ReadInteger(QStringLiteral("P"), QStringLiteral("word"), 99), 99);
}

TEST_F(IniFileTest, BooleansAreIntegersAndNonZeroIsTrue)
{
    put("[P]\ntwo=2\nzero=0\none=1\nword=abc\nhex=0x10\n");
    const ini::IniFile f(path());
    // ReadBool reads the value as an integer: "2" and "0x10" are non-zero, so true, and "0" is
    // false.
    EXPECT_TRUE(f.ReadBool(QStringLiteral("P"), QStringLiteral("two"), false));
    EXPECT_FALSE(f.ReadBool(QStringLiteral("P"), QStringLiteral("zero"), true));
    EXPECT_TRUE(f.ReadBool(QStringLiteral("P"), QStringLiteral("one"), false));
    EXPECT_TRUE(f.ReadBool(QStringLiteral("P"), QStringLiteral("hex"), false));
    // "abc" is no integer, so ReadBool returns the default, which is why this line and the next
    // disagree.
    EXPECT_FALSE(f.ReadBool(QStringLiteral("P"), QStringLiteral("word"), false));
    EXPECT_TRUE(f.ReadBool(QStringLiteral("P"), QStringLiteral("word"), true));
    EXPECT_FALSE(f.ReadBool(QStringLiteral("P"), QStringLiteral("missing"), false));
}

TEST_F(IniFileTest, TextsMatchSectionsAndKeysWithoutCase)
{
    // The file holds a comment containing '=', a key before any section, padded and quoted values,
    // a commented-out key, a second section whose name differs only in case, and a section name
    // with blanks inside its brackets.
    put("; a comment=with equals\n"
        "orphan=before any section\n"
        "[Win]\n"
        "  Caption = 数据盘点 管理  \n"
        "Quoted='  kept blanks  '\n"
        "Half=\"open\n"
        ";Hidden=comment\n"
        "[win]\n"
        "Caption=second section of the same name\n"
        "[ Other ]\n"
        "x=1\n");
    const ini::IniFile f(path());
    const QString d = QStringLiteral("<default>");
    // Blanks around the key and the value are trimmed while the blank inside is kept, and of the
    // two same-named sections the first one's Caption is returned.
    EXPECT_EQ(f.ReadString(QStringLiteral("WIN"), QStringLiteral("caption"), d), QStringLiteral("数据盘点 管理"));
    // Matching single quotes are removed and the blanks inside them kept; the unclosed double
    // quote on the next check stays part of the text.
    EXPECT_EQ(f.ReadString(QStringLiteral("win"), QStringLiteral("QUOTED"), d), QStringLiteral("  kept blanks  "));
    EXPECT_EQ(f.ReadString(QStringLiteral("Win"), QStringLiteral("Half"), d), QStringLiteral("\"open"));
    EXPECT_EQ(f.ReadString(QStringLiteral("Win"), QStringLiteral("Hidden"), d), d);
    // A key that comes before the first section belongs to no section, so it is not found under
    // [Win].
    EXPECT_EQ(f.ReadString(QStringLiteral("Win"), QStringLiteral("orphan"), d), d);
    EXPECT_EQ(f.ReadString(QStringLiteral("Win"), QStringLiteral("x"), d), d);
    // "[ Other ]" is found as "other", so the blanks inside the brackets are trimmed from the
    // section name.
    EXPECT_EQ(f.ReadString(QStringLiteral("other"), QStringLiteral("X"), d), QStringLiteral("1"));
    EXPECT_EQ(f.ReadString(QStringLiteral("nosuch"), QStringLiteral("x"), d), d);
}

TEST_F(IniFileTest, TextsAreCutAt2047Characters)
{
    const QString longText = QString(3000, QChar(0x6570));
    // The cut counts characters, not bytes: 3000 non-ASCII characters come back as their first
    // 2047, and a text of exactly 2047 characters stays whole.
    put("[P]\nlong=" + longText.toUtf8() + "\nshort=" + QString(2047, QLatin1Char('a')).toUtf8() + "\n");
    const ini::IniFile f(path());
    EXPECT_EQ(f.ReadString(QStringLiteral("P"), QStringLiteral("long"), {}), longText.left(2047));
    EXPECT_EQ(f.ReadString(QStringLiteral("P"), QStringLiteral("short"), {}).size(), 2047);
}

TEST_F(IniFileTest, WritesKeepEveryOtherLineAsItWas)
{
    // CRLF line ends, a padded key, blank lines, a comment and a line without '=' inside [PARAM],
    // so the writes have to find each section's last real line.
    const QByteArray before = "; settings of the host\r\n"
                              "[PARAM]\r\n"
                              "  DbBarSleepNum = 500  \r\n"
                              "\r\n"
                              "; end of PARAM\r\n"
                              "odd line without equals\r\n"
                              "\r\n"
                              "[WIN]\r\n"
                              "Left=10\r\n";
    put(before);
    ini::IniFile f(path());
    // An existing key's line is rewritten as key=value in the file's own spelling, without the
    // padding that was there.
    f.WriteInteger(QStringLiteral("param"), QStringLiteral("dbbarsleepnum"), 800); // key keeps its spelling
    f.WriteString(QStringLiteral("PARAM"), QStringLiteral("NewKey"), QStringLiteral("v"));
    f.WriteBool(QStringLiteral("EMAIL"), QStringLiteral("SSL"), true);
    f.WriteBool(QStringLiteral("WIN"), QStringLiteral("Max"), false);
    // A new key goes after the last non-blank line of its section, so "NewKey=v" lands after "odd
    // line without equals" and before the blank line. A new key in the last section goes at the
    // end of the file, and a missing section is added after a blank line. Added lines take the
    // file's CRLF, and WriteBool writes 1 or 0.
    EXPECT_EQ(bytes(), QByteArray("; settings of the host\r\n"
                                  "[PARAM]\r\n"
                                  "DbBarSleepNum=800\r\n"
                                  "\r\n"
                                  "; end of PARAM\r\n"
                                  "odd line without equals\r\n"
                                  "NewKey=v\r\n"
                                  "\r\n"
                                  "[WIN]\r\n"
                                  "Left=10\r\n"
                                  "Max=0\r\n"
                                  "\r\n"
                                  "[EMAIL]\r\n"
                                  "SSL=1\r\n"));
    // A read on the same object after the writes sees the new value.
    EXPECT_EQ(f.ReadInteger(QStringLiteral("PARAM"), QStringLiteral("DbBarSleepNum"), -1), 800);
}

TEST_F(IniFileTest, LastLineWithoutLineEndIsContinued)
{
    put("[A]\nk=1");
    ini::IniFile f(path());
    f.WriteString(QStringLiteral("A"), QStringLiteral("j"), QStringLiteral("2"));
    // A line end is added to "k=1" before the new line. Lines use "\n" because the file's lines
    // end that way.
    EXPECT_EQ(bytes(), QByteArray("[A]\nk=1\nj=2\n"));
}

TEST_F(IniFileTest, GbkFileIsReadAndWrittenBackAsGbk)
{
    QStringEncoder gbk("GBK");
    // The file is made with Qt's GBK encoder, and the ASSERT stops the test when that encoding
    // fails.
    const QByteArray before = gbk.encode(QStringLiteral("; 系统设置\r\n[参数]\r\n单位名称=岚禾时代\r\n[窗口]\r\n宽度=800\r\n"));
    ASSERT_FALSE(gbk.hasError());
    put(before);
    ini::IniFile f(path());
    EXPECT_EQ(f.ReadString(QStringLiteral("参数"), QStringLiteral("单位名称"), {}), QStringLiteral("岚禾时代"));
    EXPECT_EQ(f.ReadInteger(QStringLiteral("窗口"), QStringLiteral("宽度"), -1), 800);

    f.WriteString(QStringLiteral("参数"), QStringLiteral("操作员"), QStringLiteral("张三"));
    f.WriteString(QStringLiteral("提醒"), QStringLiteral("最后日期"), QStringLiteral("2024-03-05"));
    const QByteArray after = bytes();
    QStringEncoder enc("GBK");
    // The new key follows the last key of [参数] with CRLF, the new section comes after a blank
    // line, and every byte of the file stays GBK.
    EXPECT_EQ(after, enc.encode(QStringLiteral("; 系统设置\r\n[参数]\r\n单位名称=岚禾时代\r\n操作员=张三\r\n[窗口]\r\n宽度=800\r\n"
                                                "\r\n[提醒]\r\n最后日期=2024-03-05\r\n")));
    EXPECT_EQ(f.ReadString(QStringLiteral("参数"), QStringLiteral("操作员"), {}), QStringLiteral("张三"));
}

TEST_F(IniFileTest, GbkFileKeepsCharactersOutsideGbk)
{
    QStringEncoder gbk("GBK");
    put(gbk.encode(QStringLiteral("[参数]\n名称=旧\n")));
    ini::IniFile f(path());
    const QString value = QStringLiteral("€ 😀 𠀀");
    f.WriteString(QStringLiteral("参数"), QStringLiteral("名称"), value);
    // Characters that GBK cannot encode still read back identical, while the lines before them
    // stay GBK bytes.
    EXPECT_EQ(f.ReadString(QStringLiteral("参数"), QStringLiteral("名称"), {}), value);
    const QByteArray head = gbk.encode(QStringLiteral("[参数]\n"));
    EXPECT_TRUE(bytes().startsWith(head));
}

// Found by the INI fuzz target: a GBK file whose last character is cut off
// after a first byte that also reads as UTF-8 was taken for UTF-8, its new
// lines were written as UTF-8, and the file then read back as GBK.
TEST_F(IniFileTest, FileEndingInACutSequenceIsNotUtf8)
{
    put("[\xCF\xB5\xCD"); // "[系" and the first byte of "统" in GBK
    ini::IniFile f(path());
    f.WriteString(QStringLiteral("系统"), QStringLiteral("键"), QStringLiteral("值"));
    EXPECT_EQ(f.ReadString(QStringLiteral("系统"), QStringLiteral("键"), {}), QStringLiteral("值"));
    QStringEncoder gbk("GBK");
    // The cut bytes are left as they were; a "\n" closes that line, then a blank line and the new
    // section follow in GBK.
    EXPECT_EQ(bytes(), QByteArray("[\xCF\xB5\xCD\n\n") + gbk.encode(QStringLiteral("[系统]\n键=值\n")));
}

TEST_F(IniFileTest, Utf8FilesAndNewFilesAreUtf8)
{
    put("\xEF\xBB\xBF[参数]\n名称=旧\n");
    ini::IniFile withBom(path());
    withBom.WriteString(QStringLiteral("参数"), QStringLiteral("名称"), QStringLiteral("新"));
    // The BOM stays at the front and the rewritten line is UTF-8.
    EXPECT_EQ(bytes(), QByteArray("\xEF\xBB\xBF[参数]\n名称=新\n"));

    ini::IniFile fresh(path(QStringLiteral("new.ini")));
    fresh.WriteString(QStringLiteral("参数"), QStringLiteral("名称"), QStringLiteral("值"));
    // A file that does not exist yet is created as UTF-8 without a BOM.
    EXPECT_EQ(bytes(QStringLiteral("new.ini")), QByteArray("[参数]\n名称=值\n"));
}

TEST_F(IniFileTest, WriteKeepsThePermissionsAndLeavesNoTemporaryFile)
{
    put("[A]\nk=1\n");
    // Owner read and write, group read, nothing for others.
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    ini::IniFile f(path());
    f.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
    // Qt keeps owner bits in 0x7000, group bits in 0x0070 and others in 0x0007. The mask drops the
    // 0x0700 user bits, which follow the current user's access rather than the file's mode.
    const auto modeBits = [](QFileDevice::Permissions p) { return p.toInt() & 0x7077; }; // owner, group, other
    EXPECT_EQ(modeBits(QFile::permissions(path())),
              modeBits(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    // Only t.ini is left in the folder, so nothing made during the write stays beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("t.ini")});
}

TEST_F(IniFileTest, RefusedWritesRaiseAndChangeNothing)
{
    put("[A]\nk=1\n");
    // No one has write permission, so the write must fail.
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    ini::IniFile readOnly(path());
    try {
        readOnly.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
        FAIL() << "no error";
    } catch (const Exception &e) {
        // The message names the full path that was passed in.
        EXPECT_EQ(e.Message, QStringLiteral("Unable to write to %1").arg(path()));
    }
    // The failed write left the original bytes in place.
    EXPECT_EQ(bytes(), QByteArray("[A]\nk=1\n"));

    // A folder that takes no new files, even from root: the file there is
    // writable, but its replacement cannot be made beside it.
    const QString proc = QStringLiteral("/proc/self/comm");
    // /proc exists only on Linux.
    ini::IniFile inProc(proc);
    try {
        inProc.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Unable to write to %1").arg(proc));
    }

    // A folder where the file should be.
    QDir(dir.path()).mkdir(QStringLiteral("folder.ini"));
    // Only the exception's type is checked here, not its message.
    ini::IniFile folder(path(QStringLiteral("folder.ini")));
    EXPECT_THROW(folder.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2")), Exception);
}

TEST_F(IniFileTest, NamesAndValuesThatWouldBreakTheFileAreRefused)
{
    put("[A]\nk=1\n");
    ini::IniFile f(path());
    // A ']' in a section name, a '=' in a key, an empty key and a line break in a value are each
    // refused.
    EXPECT_THROW(f.WriteString(QStringLiteral("A]x"), QStringLiteral("k"), QStringLiteral("v")), Exception);
    EXPECT_THROW(f.WriteString(QStringLiteral("A"), QStringLiteral("k=j"), QStringLiteral("v")), Exception);
    EXPECT_THROW(f.WriteString(QStringLiteral("A"), QStringLiteral(""), QStringLiteral("v")), Exception);
    EXPECT_THROW(f.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("two\nlines")), Exception);
    // None of the refused writes changed the file.
    EXPECT_EQ(bytes(), QByteArray("[A]\nk=1\n"));
}

} // namespace
