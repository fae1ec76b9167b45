// The master-database procedures: the statements, the master connection
// string, and the whole exchange over the real ODBC driver manager with the
// SQLite ODBC driver, made to answer OBJECT_ID by a small extension.
#include "maintenance/BackupProcedures.h"
#include "maintenance/BackupTexts.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "runtime/Tessaron.h"
#include "tests/common/QtPrinters.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

namespace m = maintenance;

// Each of the four backup objects gives one sysobjects count keyed by OBJECT_ID of its name
// exactly as listed, in BackupObjects() order. The third name has no [dbo] prefix, so its query
// passes the bare name.
TEST(BackupProcedures, ExistenceQueries)
{
    QStringList names;
    for (const m::BackupObject &o : m::BackupObjects())
        names << m::ExistenceQuerySql(o.name);
    EXPECT_EQ(names, (QStringList{
                         "SELECT COUNT(*) AS NUM FROM sysobjects WHERE (ID = OBJECT_ID('[dbo].[QX_BACKUP_CMD]'))",
                         "SELECT COUNT(*) AS NUM FROM sysobjects WHERE (ID = OBJECT_ID('[dbo].[QX_GetDbPath]'))",
                         "SELECT COUNT(*) AS NUM FROM sysobjects WHERE (ID = OBJECT_ID('QX_RestoreDb'))",
                         "SELECT COUNT(*) AS NUM FROM sysobjects WHERE (ID = OBJECT_ID('[dbo].[QX_RESTORE_CMD]'))"}));
}

// The master string comes from a case-sensitive text replacement of every occurrence of the
// database name. So "sales-srv" becomes "master-srv", while "SALES" is left alone.
TEST(BackupProcedures, MasterConnectionString)
{
    const struct
    {
        const char *connection, *name, *master;
    } cases[] = {
        {"Provider=SQLOLEDB.1;User ID=sa;Initial Catalog=hr;Data Source=db1",
         "hr", "Provider=SQLOLEDB.1;User ID=sa;Initial Catalog=master;Data Source=db1"},
        // Every occurrence, the server's name included.
        {"Provider=SQLOLEDB;Initial Catalog=sales;Data Source=sales-srv",
         "sales", "Provider=SQLOLEDB;Initial Catalog=master;Data Source=master-srv"},
        // Letter case counts: SALES is not sales.
        {"Provider=SQLOLEDB;Initial Catalog=sales;Data Source=SALES",
         "sales", "Provider=SQLOLEDB;Initial Catalog=master;Data Source=SALES"},
        {"Provider=SQLOLEDB;Initial Catalog=人事;Data Source=s", "人事",
         "Provider=SQLOLEDB;Initial Catalog=master;Data Source=s"},
    };
    // Each failure is tagged with its input connection string.
    for (const auto &c : cases)
        EXPECT_EQ(m::MasterConnectionString(QString::fromUtf8(c.connection), QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.master))
            << c.connection;
}

// Each creation statement is one CREATE of its object with the parameters,
// their types and defaults in order; the fragments below are the server's
// interface and the texts it prints.
TEST(BackupProcedures, CreationStatements)
{
    const auto &o = m::BackupObjects();
    // The test stops here if there are not exactly four objects, because the cases below index
    // objects 0 to 3.
    ASSERT_EQ(o.size(), 4u);
    const struct
    {
        int object;
        QStringList fragments;
    } cases[] = {
        {0, {"CREATE PROCEDURE [dbo].[QX_BACKUP_CMD]\n  @databaseName sysname,\n  @backupPath NVARCHAR(1000)\nAS\n",
             "SET NOCOUNT ON", "N'BACKUP DATABASE ' + @databaseName + N' TO DISK = '''", "EXEC sp_executesql @sql"}},
        {1, {"CREATE FUNCTION [dbo].[QX_GetDbPath](@dbname sysname)\nRETURNS nvarchar(260)\n",
             "FROM master..sysdatabases WHERE name = @dbname", "RTRIM(filename)",
             "CHARINDEX(N'\\', @re) + 5, 260)) + N'BACKUP'"}},
        {2, {"CREATE PROCEDURE QX_RestoreDb\n  @bkfile nvarchar(1000),\n  @dbname sysname = '',\n"
             "  @dbpath nvarchar(260) = '',\n  @retype nvarchar(10) = 'DB',\n  @filenumber int = 1,\n"
             "  @overexist bit = 1,\n  @killuser bit = 1\nAS\n",
             "SET @dbpath = [dbo].[QX_GetDbPath]('')", "N'restore '", "N'log '", "N'database '",
             "N' from disk='''", "N' with file='", "N',replace'", "N',NORECOVERY'", "N',RECOVERY'", "PRINT @sql",
             "CREATE TABLE #tb (ln nvarchar(128), pn nvarchar(260), tp char(1), fgn nvarchar(128),\n"
             "      sz numeric(20,0), Msz numeric(20,0))",
             "N'.mdf'''", "N'.ldf'''", "master..sysprocesses", "EXEC(@sql)"}},
        {3, {"CREATE PROCEDURE [dbo].[QX_RESTORE_CMD]\n  @DatabaseName varchar(50),\n  @BackupFile varchar(255),\n"
             "  @NewDataFilePath varchar(255) = null,\n  @NewLogFilePath varchar(255) = null\nWITH ENCRYPTION\nAS\n",
             "PRINT '     Database   ' + @DatabaseName + '   not   found   '",
             "PRINT '     Enter   valid   Datbase   name'",
             "PRINT '     File   ' + @BackupFile + '   Does   bot   Exist'",
             "PRINT '     Database   cannot   be   restored'", "PRINT '     Enter   the   valid   Backup   File'",
             "master.dbo.xp_fileexist", "WAITFOR DELAY '000:00:01'", "'_Data.mdf'", "'_Log.ldf'",
             "N'master.mdf'", "WITH FILE = 1, NOUNLOAD, STATS = 10, RECOVERY, REPLACE'",
             "CREATE TABLE #files (LogicalName nvarchar(128), PhysicalName nvarchar(260), Type char(1),\n"
             "    FileGroupName nvarchar(128), Size numeric(20,0), MaxSize numeric(20,0))"}},
    };
    for (const auto &c : cases) {
        const QString &sql = o[c.object].createSql;
        // The first fragment is the statement's head and must be a prefix, so nothing can come
        // before the CREATE.
        EXPECT_TRUE(sql.startsWith(c.fragments.first())) << sql.toStdString();
        for (const QString &f : c.fragments)
            EXPECT_TRUE(sql.contains(f)) << o[c.object].name.toStdString() << ": " << f.toStdString();
        // One batch: no GO separators, one CREATE.
        EXPECT_EQ(sql.count(QStringLiteral("CREATE PROCEDURE")) + sql.count(QStringLiteral("CREATE FUNCTION")), 1);
        // Only a GO at the start of a line is checked, which is where it would act as a batch
        // separator.
        EXPECT_FALSE(sql.contains(QStringLiteral("\nGO")));
    }
    // The file lists fit every server's RESTORE FILELISTONLY columns.
    for (int i : {2, 3})
        EXPECT_TRUE(o[i].createSql.contains(QStringLiteral("ALTER TABLE %1 ADD FileId bigint").arg(i == 2 ? "#tb" : "#files")));
    // No "%1" may remain in objects 0, 2 and 3, meaning every argument substitution has been
    // applied; object 1 is not checked here.
    EXPECT_FALSE(o[0].createSql.contains(QStringLiteral("%1")) || o[2].createSql.contains(QStringLiteral("%1"))
                 || o[3].createSql.contains(QStringLiteral("%1")));
}

// Looks in each subdirectory of /usr/lib (such as a multiarch directory) for
// odbc/libsqlite3odbc.so and returns the first one found. It returns an empty string when none
// exists, which SetUp reports as a failure.
QString sqliteOdbcDriver()
{
    for (const QString &dir : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString lib = QStringLiteral("/usr/lib/%1/odbc/libsqlite3odbc.so").arg(dir);
        if (QFile::exists(lib))
            return lib;
    }
    return {};
}

// A "server" of two SQLite files: the host database QXHRDB.db and master.db,
// reached through the SQLite ODBC driver with the OBJECT_ID extension.
struct MasterServer : ::testing::Test
{
    // Holds the driver ini files, both SQLite databases and the trace file; it is removed with the
    // fixture, so each test starts from nothing.
    QTemporaryDir dir;
    // Names QXHRDB.db as its database, a file the tests expect never to be created because only
    // master is opened.
    QString hostConnection;

    // The driver is registered in a private odbcinst.ini, and the unixODBC variables point there
    // before any connection opens; ODBCSYSINI names the directory and ODBCINI names the user file.
    void SetUp() override
    {
        const QString driver = sqliteOdbcDriver();
        ASSERT_FALSE(driver.isEmpty()) << "libsqliteodbc is not installed";
        QFile ini(dir.filePath(QStringLiteral("odbcinst.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[SQLite3 Test]\nDescription=SQLite3\nDriver=%1\n").arg(driver).toUtf8());
        ini.close();
        // Creates an empty odbc.ini so the ODBCINI path exists; connections name the driver
        // directly, not a DSN.
        QFile(dir.filePath(QStringLiteral("odbc.ini"))).open(QIODevice::WriteOnly);
        qputenv("ODBCSYSINI", dir.path().toUtf8());
        qputenv("ODBCINI", dir.filePath(QStringLiteral("odbc.ini")).toUtf8());
        // The extension reads this variable when it loads, so only connections opened after this
        // point write to the trace.
        qputenv("QX_TRACE_FILE", trace().toUtf8());
        // LoadExt makes the SQLite ODBC driver load the extension named by QX_OBJECTID_EXT on
        // every connection; that extension supplies OBJECT_ID and the statement trace.
        hostConnection = QStringLiteral("Driver={SQLite3 Test};Database=%1;LoadExt=%2")
                             .arg(dir.filePath(QStringLiteral("QXHRDB.db")), QStringLiteral(QX_OBJECTID_EXT));
        sqlite3 *h = nullptr;
        // Gives master an empty sysobjects table, so every existence query counts 0 until
        // addObject adds a row.
        ASSERT_EQ(sqlite3_open(dir.filePath(QStringLiteral("master.db")).toUtf8().constData(), &h), SQLITE_OK);
        sqlite3_exec(h, "CREATE TABLE sysobjects (ID INTEGER, name TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    // Unsets the trace variable so connections opened after this test do not write into a
    // directory that is gone.
    void TearDown() override { qunsetenv("QX_TRACE_FILE"); }

    QString trace() const { return dir.filePath(QStringLiteral("trace.txt")); }
    // The statements that reached master, in order.
    QStringList sent() const
    {
        // With no trace file, meaning no traced statement ever ran, the result is an empty list.
        QFile f(trace());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList out;
        // The extension ends each statement with "\n--\n"; SkipEmptyParts drops the empty piece
        // after the last separator.
        for (const QString &s : QString::fromUtf8(f.readAll()).split(QStringLiteral("\n--\n"), Qt::SkipEmptyParts))
            // The driver's own statements (settings, Qt's connection check) aside.
            if (!s.startsWith(QLatin1String("PRAGMA")) && s != QLatin1String("select 'test'"))
                out << s;
        return out;
    }
    // Writes straight through the SQLite library, not ODBC, so the insert does not appear in the
    // trace.
    void addObject(int id, const QString &name)
    {
        sqlite3 *h = nullptr;
        sqlite3_open(dir.filePath(QStringLiteral("master.db")).toUtf8().constData(), &h);
        const QByteArray sql = QStringLiteral("INSERT INTO sysobjects VALUES (%1, '%2')").arg(id).arg(name).toUtf8();
        sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    // The trace expected when every object is queried once, in BackupObjects() order.
    QStringList existenceQueries() const
    {
        QStringList q;
        for (const m::BackupObject &o : m::BackupObjects())
            q << m::ExistenceQuerySql(o.name);
        return q;
    }
};

// Only the second object exists (id 7). The others are each tried and refused, and the run still
// reports that master opened.
TEST_F(MasterServer, MissingObjectsAreCreatedAndRefusalsIgnored)
{
    addObject(7, QStringLiteral("[dbo].[QX_GetDbPath]"));
    // The third field is a delimiter: "'" marks SQL Server, while "#" marks Access, as the test
    // for Access shows.
    const m::BackupProceduresOutcome r = m::EnsureBackupProcedures({hostConnection, QStringLiteral("QXHRDB"), "'"});
    EXPECT_TRUE(r.opened);
    EXPECT_EQ(r.present, QStringList{"[dbo].[QX_GetDbPath]"});
    // SQLite knows no CREATE PROCEDURE: every creation is refused, and each
    // next object is still tried.
    EXPECT_EQ(r.refused, (QStringList{"[dbo].[QX_BACKUP_CMD]", "QX_RestoreDb", "[dbo].[QX_RESTORE_CMD]"}));
    EXPECT_TRUE(r.created.isEmpty());
    // SQLite cannot even prepare a CREATE PROCEDURE, so the refused statements never run and the
    // trace holds only the four queries.
    EXPECT_EQ(sent(), existenceQueries());
    // The host's own database was never opened: the name was replaced.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("QXHRDB.db"))));
}

// With ids 1 to 4 for all four objects, every query counts one row, so no CREATE is tried.
TEST_F(MasterServer, AllPresentGivesFourQueriesAndNoCreate)
{
    int id = 1;
    for (const m::BackupObject &o : m::BackupObjects())
        addObject(id++, o.name);
    const m::BackupProceduresOutcome r = m::EnsureBackupProcedures({hostConnection, QStringLiteral("QXHRDB"), "'"});
    EXPECT_EQ(r.present.size(), 4);
    EXPECT_TRUE(r.refused.isEmpty() && r.created.isEmpty());
    EXPECT_EQ(sent(), existenceQueries());
}

// An empty name or an Access delimiter stops the run before master is opened, so the trace file is
// never even created.
TEST_F(MasterServer, NothingSentForAnEmptyNameOrAccess)
{
    const m::BackupProceduresInput inputs[] = {
        {hostConnection, QString(), "'"},
        {hostConnection, QStringLiteral("QXHRDB"), "#"},
    };
    for (const auto &in : inputs) {
        const m::BackupProceduresOutcome r = m::EnsureBackupProcedures(in);
        EXPECT_FALSE(r.opened);
        EXPECT_TRUE(r.present.isEmpty() && r.refused.isEmpty());
    }
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_FALSE(QFile::exists(trace()));

    // Through the component: its database class decides the dialect.
    db::Connection host(hostConnection);
    // Sys_DatabaseClass is left at its default, which the first call below treats as Access, so
    // nothing is sent.
    TTessaron t;
    t.Sys_AdoConnection = &host;
    t.Sys_DatabaseName = QStringLiteral("QXHRDB");
    t.EnsureBackupProcedures(); // access
    EXPECT_FALSE(QFile::exists(trace()));
    // SQL Server with an empty database name still sends nothing; only when both are set do the
    // four queries reach master.
    t.Sys_DatabaseClass = QStringLiteral("sqlserver");
    t.Sys_DatabaseName.clear();
    t.EnsureBackupProcedures();
    EXPECT_FALSE(QFile::exists(trace()));
    t.Sys_DatabaseName = QStringLiteral("QXHRDB");
    t.EnsureBackupProcedures();
    EXPECT_EQ(sent(), existenceQueries());
}

// The definition parameters install the procedures on SQL Server when
// BACKUPBYCMD or RESTOREBYCOM is set, and go on loading whatever happens.
TEST_F(MasterServer, LoadingParametersInstallsThemWhenAsked)
{
    const QString ini = dir.filePath(QStringLiteral("host.ini"));
    // Only the value 1 for either key installs; 0 and the text NULL both leave the procedures
    // alone.
    const struct
    {
        const char *settings;
        bool installs;
    } cases[] = {
        {"[PARAM]\nBACKUPBYCMD=0\nRESTOREBYCOM=0\n", false},
        {"[PARAM]\nBACKUPBYCMD=NULL\n", false},
        {"[PARAM]\nBACKUPBYCMD=1\n", true},
        {"[PARAM]\nRESTOREBYCOM=1\n", true},
    };
    for (const auto &c : cases) {
        // Deleting the trace makes sent() see only the statements of the current case.
        QFile::remove(trace());
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.settings);
        f.close();
        db::Connection host(hostConnection);
        host.Open();
        TTessaron t;
        t.Sys_AdoConnection = &host;
        t.Sys_DatabaseClass = QStringLiteral("sqlserver");
        t.Sys_DatabaseName = QStringLiteral("QXHRDB");
        t.setIni_IniFilePath(ini);
        t.qx_Sys_GetDefineParam(); // the host database has no parameter tables: ignored
        const QStringList s = sent();
        // Each existence query appears in the trace exactly when the case expects an install.
        for (const QString &q : existenceQueries())
            EXPECT_EQ(s.contains(q), c.installs) << c.settings;
        EXPECT_TRUE(t.Def_ShowLoginName);
        EXPECT_EQ(t.Def_ListRowHeight, 4); // loading went on
    }
}

// A connection string naming a driver that is not installed cannot open. The run reports that
// master did not open and throws nothing, unlike the failing query below.
TEST_F(MasterServer, MasterThatDoesNotOpenEndsQuietly)
{
    const m::BackupProceduresOutcome r
        = m::EnsureBackupProcedures({QStringLiteral("Driver={No Such Driver};Database=QXHRDB"), "QXHRDB", "'"});
    EXPECT_FALSE(r.opened);
    EXPECT_TRUE(r.present.isEmpty() && r.refused.isEmpty());
}

TEST_F(MasterServer, FailingExistenceQueryRaises)
{
    // A master without sysobjects: the query itself fails.
    QFile::remove(dir.filePath(QStringLiteral("master.db")));
    // A failing existence query is not swallowed the way a failed open is: it surfaces as the
    // system's exception.
    EXPECT_THROW(m::EnsureBackupProcedures({hostConnection, QStringLiteral("QXHRDB"), "'"}), Exception);
}

} // namespace
