// The stocktaking window on a database of the Windows program (a genuine
// Access file): asks, converts, keeps the original.
#include "app/PanDlg.h"
#include "app/PanTexts.h"
#include "platform/core/AppPaths.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbTexts.h"
#include "platform/db/Engine.h"
#include "platform/db/jet/JetFile.h"
#include "tests/common/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace testing_support;
using namespace pan_texts;

namespace {

// The fixture folder comes from TESS_ACCESS_FIXTURES when that variable is set; otherwise it is
// the shared access fixtures folder beside the source tree.
QString fixture(const char *name)
{
    const QString dir = qEnvironmentVariable("TESS_ACCESS_FIXTURES", SourceDir() + QStringLiteral("/../shared/fixtures/access"));
    return dir + QLatin1Char('/') + QLatin1String(name);
}

// A file that cannot be opened reads as an empty array, so it compares unequal to any non-empty
// original.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The executable path is set inside the temporary folder, and each test expects the window to use
// database/database.mdb beside it.
struct AccessDatabase : ::testing::Test
{
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmPan> win;
    // These are the bytes last written by place(), compared later to show that the original, or
    // its .access copy, is unchanged.
    QByteArray original;

    QString dbFile() const { return dir.filePath(QStringLiteral("database/database.mdb")); }
    // The files beside the database (the engine's open log files aside).
    QStringList files() const
    {
        QStringList out;
        for (const QString &f : QDir(dir.filePath(QStringLiteral("database"))).entryList(QDir::Files))
            if (!f.endsWith(QLatin1String("-wal")) && !f.endsWith(QLatin1String("-shm")))
                out << f;
        return out;
    }

    // The database folder is created first, because the file cannot be written into a folder that
    // does not exist.
    void place(const QByteArray &bytes)
    {
        QDir().mkpath(dir.filePath(QStringLiteral("database")));
        QFile f(dbFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        original = bytes;
    }
    void SetUp() override { core::SetExecutablePath(dir.filePath(QStringLiteral("pandian"))); }
    // The window is destroyed before the executable path is cleared, so it never outlives the path
    // it was opened with.
    void TearDown() override
    {
        win.reset();
        core::SetExecutablePath({});
    }
    void open()
    {
        win = std::make_unique<TfrmPan>();
        win->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    }
};

// Records the windows shown by name.
struct ShownWindows : QObject
{
    QStringList names;
    ShownWindows() { qApp->installEventFilter(this); }
    // Returning false lets every event go on; the filter only records the object names of
    // top-level widgets as they are shown.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow())
            names << o->objectName();
        return false;
    }
};

TEST_F(AccessDatabase, YesConvertsKeepsTheOriginalAndCountsInTheNewFile)
{
    place(contents(fixture("DateTestDatabase.mdb")));
    dialogs.answers = {true};
    ShownWindows shown;
    open();
    EXPECT_TRUE(shown.names.contains(QStringLiteral("frmProgress"))) << shown.names.join(',').toStdString();
    ASSERT_EQ(dialogs.confirms.size(), 1);
    EXPECT_EQ(dialogs.confirms[0], AskConvert.arg(dbFile(), dbFile() + QStringLiteral(".access")));
    EXPECT_EQ(dialogs.informations, QStringList{ConvertDone.arg(dbFile() + QStringLiteral(".access"))});
    EXPECT_EQ(contents(dbFile() + QStringLiteral(".access")), original); // byte for byte
    EXPECT_EQ(db::jet::InspectFile(dbFile()), db::jet::FileKind::Ours);
    EXPECT_EQ(files(), (QStringList{"database.mdb", "database.mdb.access"}));
    // The Windows program's file held no [数据盘点] here (the public test
    // files are not stocktaking databases): the window says so as ever.
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(Table)) << dialogs.errors[0].toStdString();
    // The window's connection is released before this test opens its own and adds the stocktaking
    // table.
    win.reset();
    {
        db::Connection c(db::JetConnectionString(dbFile()));
        c.Open();
        EXPECT_EQ(c.engine().queryNative(QStringLiteral("SELECT count(*) FROM DateTest")).rows[0][0].toInt(), 6);
        // The converted file had no [数据盘点], so it is created here for the second start to count
        // in.
        c.Execute(QStringLiteral("CREATE TABLE [数据盘点] ([条形码] Text(255), [盘点数量] Long)"));
    }
    // The next start opens the converted file without a question and counts in it.
    open();
    // The counts of confirms and errors are unchanged from the first start, so this start asked
    // nothing and reported nothing.
    EXPECT_EQ(dialogs.confirms.size(), 1);
    EXPECT_EQ(dialogs.errors.size(), 1);
    win->Edit1->setFocus();
    QTest::keyClicks(win->Edit1, QStringLiteral("A"));
    QTest::keyClick(win->Edit1, Qt::Key_Return);
    EXPECT_EQ(dialogs.errors.size(), 1);
    db::Connection c(db::JetConnectionString(dbFile()));
    c.Open();
    EXPECT_EQ(c.engine().queryNative(QStringLiteral("SELECT \"盘点数量\" FROM \"数据盘点\" WHERE \"条形码\"='A'")).rows[0][0].toInt(), 1);
    EXPECT_EQ(contents(dbFile() + QStringLiteral(".access")), original);
}

// Answering no shows the GenuineJetFile refusal, leaves the file as it was, makes no copy and
// keeps the window open.
TEST_F(AccessDatabase, NoChangesNothingAndShowsTheRefusal)
{
    place(contents(fixture("nwind.mdb")));
    dialogs.answers = {false};
    open();
    ASSERT_EQ(dialogs.confirms.size(), 1);
    EXPECT_EQ(dialogs.errors, QStringList{db::texts::GenuineJetFile.arg(dbFile())});
    EXPECT_EQ(contents(dbFile()), original);
    EXPECT_EQ(files(), QStringList{QStringLiteral("database.mdb")});
    EXPECT_TRUE(win->isVisible());
}

TEST_F(AccessDatabase, FailedConversionLeavesTheOriginalByteForByte)
{
    const QByteArray whole = contents(fixture("nwind.mdb"));
    // Only the first third is kept, so a 300 KB file becomes 100 KB and the conversion must fail.
    place(whole.left(whole.size() / 3));
    dialogs.answers = {true};
    open();
    ASSERT_EQ(dialogs.errors.size(), 1);
    // The error starts with the conversion-failure text and ends with the refusal, no information
    // box is shown, and no file is left beside the original.
    EXPECT_TRUE(dialogs.errors[0].startsWith(QStringLiteral("数据库转换失败："))) << dialogs.errors[0].toStdString();
    EXPECT_TRUE(dialogs.errors[0].endsWith(db::texts::GenuineJetFile.arg(dbFile()))) << dialogs.errors[0].toStdString();
    EXPECT_TRUE(dialogs.informations.isEmpty());
    EXPECT_EQ(contents(dbFile()), original);
    EXPECT_EQ(files(), QStringList{QStringLiteral("database.mdb")});
}

} // namespace
