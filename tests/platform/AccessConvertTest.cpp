// Genuine Access files converted into the embedded engine.
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Engine.h"
#include "platform/db/access/AccessConverter.h"
#include "platform/db/access/AccessDate.h"
#include "platform/db/access/AccessDdl.h"
#include "platform/db/access/AccessText.h"
#include "platform/db/jet/JetFile.h"
#include "tests/common/TestSupport.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <mdbtools.h>

using namespace testing_support;
using namespace db::access;

namespace {

// The public Access files beside the project (TESS_ACCESS_FIXTURES names
// another folder holding them).
QString fixture(const char *name)
{
    const QString dir = qEnvironmentVariable("TESS_ACCESS_FIXTURES", SourceDir() + QStringLiteral("/../shared/fixtures/access"));
    return dir + QLatin1Char('/') + QLatin1String(name);
}

// ---- texts as Jet 4 stores them -------------------------------------------

struct TextCase
{
    const char *name;
    QByteArray bytes;
    QString text;
};

class Jet4Texts : public ::testing::TestWithParam<TextCase>
{};

TEST_P(Jet4Texts, Decode)
{
    const QString got = DecodeJet4Text(GetParam().bytes);
    EXPECT_EQ(got, GetParam().text) << got.toStdString();
}

// Table and column names come decoded by libmdb (UTF-8): the same byte
// strings give the same characters through it, Chinese included.
TEST_P(Jet4Texts, LibmdbDecodesNamesAlike)
{
    // The fixture is opened only to get a handle for mdb_unicode2ascii. The handle is closed
    // before the comparison, so a failed expectation cannot leave it open.
    MdbHandle *mdb = mdb_open(QFile::encodeName(fixture("DateTestDatabase.mdb")).constData(), MDB_NOFLAGS);
    ASSERT_NE(mdb, nullptr);
    // The buffer starts zeroed, and one byte is kept back from the size passed in, so the output
    // always ends in a terminator. The comparison then uses the returned length n rather than that
    // terminator.
    char out[256] = {};
    const QByteArray &in = GetParam().bytes;
    const int n = mdb_unicode2ascii(mdb, in.constData(), size_t(in.size()), out, sizeof out - 1);
    mdb_close(mdb);
    EXPECT_EQ(QString::fromUtf8(out, n), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Jet4Texts,
    ::testing::Values(
        TextCase{"Uncompressed", QByteArray::fromHex("2d4e8765664e"), QStringLiteral("中文书")},
        TextCase{"UncompressedMixed", QByteArray::fromHex("41002d4e42008765"), QStringLiteral("A中B文")},
        TextCase{"Compressed", QByteArray::fromHex("fffe616263"), QStringLiteral("abc")},
        TextCase{"CompressedLatin1", QByteArray::fromHex("fffe55e9"), QStringLiteral("Ué")},
        TextCase{"CompressedWithChinese", QByteArray::fromHex("fffe3132002d4e87650033"), QStringLiteral("12中文3")},
        TextCase{"EndsUncompressed", QByteArray::fromHex("fffe4e6f2e00d876b970"), QStringLiteral("No.盘点")},
        TextCase{"StartsUncompressed", QByteArray::fromHex("fffe00616f00"), QStringLiteral("潡")},
        TextCase{"HalfCharacterDropped", QByteArray::fromHex("fffe4100d2"), QStringLiteral("A")},
        TextCase{"Empty", QByteArray(), QString()},
        TextCase{"OnlyMarker", QByteArray::fromHex("fffe"), QString()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Jet3Texts, CodePages)
{
    // CodePageText is built from a Windows code page number: 1252 for the Western case and 936 for
    // the Chinese one. An unknown number such as 12345 throws Exception at construction rather
    // than failing later in decode.
    CodePageText western(1252);
    EXPECT_EQ(western.decode(QByteArray::fromHex("556d73e4747a65")), QStringLiteral("Umsätze"));
    CodePageText chinese(936);
    EXPECT_EQ(chinese.decode(QByteArray::fromHex("c5ccb5e3cafdc1bf")), QStringLiteral("盘点数量"));
    EXPECT_THROW(CodePageText(12345), Exception);
}

// ---- dates from the stored doubles ------------------------------------------

struct DateCase
{
    double serial;
    const char *storage;
};

class SerialDates : public ::testing::TestWithParam<DateCase>
{};

TEST_P(SerialDates, ToStorage)
{
    // The cases pin down how SerialToStorage rounds. Serial 0 is 1899-12-30 00:00:00. For negative
    // serials the whole part counts days back while the fraction still counts time forward: -1.25
    // is 1899-12-29 06:00:00, and -0.5 is 1899-12-30 12:00:00. A value within a fraction of a
    // second of midnight rounds up: 1.9999999 gives 1900-01-01 00:00:00.
    EXPECT_EQ(SerialToStorage(GetParam().serial), QLatin1String(GetParam().storage)) << GetParam().serial;
}

INSTANTIATE_TEST_SUITE_P(Cases, SerialDates,
                         ::testing::Values(DateCase{0, "1899-12-30 00:00:00"}, DateCase{0.5, "1899-12-30 12:00:00"},
                                           DateCase{-0.5, "1899-12-30 12:00:00"}, DateCase{-1.25, "1899-12-29 06:00:00"},
                                           DateCase{44532, "2021-12-02 00:00:00"}, DateCase{36526 + 1.0 / 86400, "2000-01-01 00:00:01"},
                                           DateCase{1.9999999, "1900-01-01 00:00:00"}, DateCase{-728, "1898-01-01 00:00:00"},
                                           DateCase{-463126, "0632-01-01 00:00:00"}, DateCase{-657434, "0100-01-01 00:00:00"},
                                           DateCase{2958101, "9999-01-01 00:00:00"},
                                           DateCase{2958465 + 86399.0 / 86400, "9999-12-31 23:59:59"}));

// ---- whole files ------------------------------------------------------------

// The rows mdb-export prints for a table: one line each (escaped), NULL as \N.
QStringList exported(const QString &file, const QString &table)
{
    // The flags ask mdb-export for no header, no quoting, C-style escapes for CR, LF, tab and
    // backslash, tab-separated cells, \N for NULL, the given date format, and binary columns
    // stripped. ours() must produce exactly this form.
    QProcess p;
    p.start(QStringLiteral("mdb-export"), {QStringLiteral("-H"), QStringLiteral("-Q"), QStringLiteral("-e"), QStringLiteral("-d"),
                                           QStringLiteral("\t"), QStringLiteral("-0"), QStringLiteral("\\N"), QStringLiteral("-T"),
                                           QStringLiteral("%Y-%m-%d %H:%M:%S"), QStringLiteral("-b"), QStringLiteral("strip"), file, table});
    // Whatever mdb-export printed within 60 seconds is split into lines. SkipEmptyParts drops the
    // empty piece after the final newline, so the list length equals the row count.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Escapes CR, LF, tab and backslash the way mdb-export -e does, so converted text can be compared
// with the exported text. For example, a stored "a\b" becomes "a\\b".
QString escaped(const QString &s)
{
    QString out;
    for (QChar c : s) {
        if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else
            out += c;
    }
    return out;
}

// Our rows in mdb-export's form, by the declared type of each column; a date
// that mdb-export cannot print (it goes through the C library) is compared
// with the stored double by the date tests instead.
QStringList ours(db::Connection &c, const QString &table, QVector<bool> &blob)
{
    auto &e = c.engine();
    const db::ResultSet info = e.queryNative(QStringLiteral("PRAGMA table_info(%1)").arg(e.quoteName(table)));
    QStringList types;
    for (const db::Row &r : info.rows)
        types << r[2].toString().toUpper();
    // blob is an out-parameter. It has one flag per column, marking BLOB columns, and
    // compareWithExport uses it to blank the same cells in mdb-export's rows.
    blob.clear();
    for (const QString &t : types)
        blob << (t == QLatin1String("BLOB"));
    QStringList out;
    for (const db::Row &r : e.queryNative(QStringLiteral("SELECT * FROM %1").arg(e.quoteName(table))).rows) {
        QStringList cells;
        for (int i = 0; i < r.size(); ++i) {
            const QVariant &v = r[i];
            const QString &t = types[i];
            if (v.isNull())
                cells << QStringLiteral("\\N");
            else if (t == QLatin1String("BLOB"))
                cells << QString();
            else if (t == QLatin1String("MONEY"))
                cells << QString::number(v.toDouble(), 'f', 4);
            else if (t == QLatin1String("REAL"))
                cells << QString::asprintf("%.8g", double(float(v.toDouble())));
            else if (t == QLatin1String("BOOLEAN"))
                cells << (v.toInt() != 0 ? QStringLiteral("1") : QStringLiteral("0"));
            else
                cells << escaped(v.toString());
        }
        out << cells.join(QLatin1Char('\t'));
    }
    return out;
}

// A date field that mdb-export prints wrongly (before 1900, after 2700).
bool wrongDate(const QString &cell)
{
    // A cell starting with 1900-01-00 is treated as an unprintable date. compareWithExport skips
    // such a cell, so it matches any value in the converted row.
    return cell.startsWith(QLatin1String("1900-01-00"));
}

// Each test gets its own temporary folder, with the converted output path inside it. The folder
// and everything in it go away when the fixture is destroyed.
struct Converted : ::testing::Test
{
    QTemporaryDir dir;
    QString out = dir.filePath(QStringLiteral("converted.mdb"));

    ConvertOutcome convert(const char *name)
    {
        ConvertInput in;
        in.source = fixture(name);
        in.output = out;
        return ConvertAccessFile(in);
    }

    // Every table: the row count, and every row compared with mdb-export.
    void compareWithExport(const char *name, const ConvertOutcome &o)
    {
        // The output is opened through the Jet connection string like any database. Only tables
        // listed in the outcome are compared, so a table the converter skipped is not detected
        // here.
        db::Connection c(db::JetConnectionString(out));
        c.Open();
        for (const TableOutcome &t : o.tables) {
            QStringList theirs = exported(fixture(name), t.name);
            QVector<bool> blob;
            QStringList mine = ours(c, t.name, blob);
            ASSERT_EQ(mine.size(), theirs.size()) << t.name.toStdString();
            // Both the converter's read count and its write count must equal the number of rows
            // mdb-export printed.
            EXPECT_EQ(t.rowsRead, theirs.size());
            EXPECT_EQ(t.rowsWritten, theirs.size());
            // mdb-export strips binary data but still prints \N for NULL. Non-null cells in BLOB
            // columns are therefore emptied to match the empty cells ours() writes for them.
            for (QString &row : theirs) {
                QStringList cells = row.split(QLatin1Char('\t'));
                for (int i = 0; i < cells.size() && i < blob.size(); ++i)
                    if (blob[i] && cells[i] != QLatin1String("\\N"))
                        cells[i].clear();
                row = cells.join(QLatin1Char('\t'));
            }
            // The same rows; a date mdb-export prints wrongly matches any date.
            std::sort(theirs.begin(), theirs.end());
            // Both sides are sorted because the two tools may list rows in different orders. After
            // sorting, rows are paired by position.
            std::sort(mine.begin(), mine.end());
            for (int r = 0; r < mine.size(); ++r) {
                const QStringList a = mine[r].split(QLatin1Char('\t')), b = theirs[r].split(QLatin1Char('\t'));
                ASSERT_EQ(a.size(), b.size()) << t.name.toStdString();
                for (int i = 0; i < a.size(); ++i) {
                    if (!wrongDate(b[i])) {
                        EXPECT_EQ(a[i], b[i]) << t.name.toStdString() << " column " << i;
                    }
                }
            }
        }
    }
};

TEST_F(Converted, NorthwindJet3)
{
    // The expected table names are in the order ConvertOutcome lists them. A name with a non-ASCII
    // character is included to check name decoding for Jet 3 files.
    const ConvertOutcome o = convert("nwind.mdb");
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    EXPECT_EQ(o.format, QStringLiteral("Jet 3"));
    QStringList names;
    for (const auto &t : o.tables)
        names << t.name;
    EXPECT_EQ(names, (QStringList{"Order Details", "Orders", "Products", "Shippers", "Categories", "Customers", "Employees",
                                  "Suppliers", QStringLiteral("Umsätze")}));
    compareWithExport("nwind.mdb", o);

    // Queries, forms, reports, macros and modules are listed, not converted.
    QStringList kinds;
    // Each notConverted entry is a pair of kind and name. Collecting the distinct kinds must give
    // five, one each for queries, forms, reports, macros and modules. The query kind is the label
    // 查询, as the Invoices check shows.
    for (const auto &n : o.notConverted)
        if (!kinds.contains(n.first))
            kinds << n.first;
    EXPECT_EQ(kinds.size(), 5) << kinds.join(',').toStdString();
    EXPECT_TRUE(o.notConverted.contains({QStringLiteral("查询"), QStringLiteral("Invoices")}));

    db::Connection c(db::JetConnectionString(out));
    c.Open();
    auto &e = c.engine();
    // The counter keeps its values and numbers on after the highest.
    e.execute(QStringLiteral("INSERT INTO [Shippers] ([CompanyName]) VALUES ('New')"));
    // After one insert without an ID, the maximum must be 4. This shows the converted counter
    // continues just above the highest stored ShipperID instead of starting again from 1.
    EXPECT_EQ(e.queryNative(QStringLiteral("SELECT max(ShipperID) FROM Shippers")).rows[0][0].toInt(), 4);
    // Keys and indexes: the primary key of two columns, a unique index.
    EXPECT_THROW(e.execute(QStringLiteral("INSERT INTO [Order Details] VALUES (10248, 11, 1, 1, 0)")), Exception);
    EXPECT_THROW(e.execute(QStringLiteral("INSERT INTO [Categories] ([CategoryName]) VALUES ('Beverages')")), Exception);
    const db::ResultSet idx = e.queryNative(QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name='Orders' ORDER BY name"));
    QStringList idxNames;
    for (const auto &r : idx.rows)
        idxNames << r[0].toString();
    // Converted indexes are named table.column. The primary key does not appear in this list.
    EXPECT_EQ(idxNames, (QStringList{"Orders.CustomerID", "Orders.EmployeeID", "Orders.OrderDate", "Orders.ShipPostalCode", "Orders.ShippedDate"}));
    // Currency exact to 4 decimals, Yes/No as the engine stores it, pictures as bytes.
    EXPECT_EQ(e.queryNative(QStringLiteral("SELECT Freight FROM Orders WHERE OrderID=10330")).rows[0][0].toDouble(), 12.75);
    EXPECT_EQ(e.queryNative(QStringLiteral("SELECT count(*) FROM Products WHERE Discontinued=-1")).rows[0][0].toInt(), 8);
    EXPECT_GT(e.queryNative(QStringLiteral("SELECT length(Picture) FROM Categories WHERE CategoryID=1")).rows[0][0].toInt(), 10000);
    EXPECT_EQ(e.queryNative(QStringLiteral("SELECT count(*) FROM [Umsätze]")).rows[0][0].toInt(), 830);
}

TEST_F(Converted, DatesJet4)
{
    const ConvertOutcome o = convert("DateTestDatabase.mdb");
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    EXPECT_EQ(o.format, QStringLiteral("Jet 4"));
    compareWithExport("DateTestDatabase.mdb", o);
    db::Connection c(db::JetConnectionString(out));
    c.Open();
    // The dates mdb-export prints wrongly, from the stored doubles.
    const db::ResultSet r = c.engine().queryNative(QStringLiteral("SELECT IDCol, DateTimeCol, DateCol, TimeCol, LongTextCol FROM DateTest ORDER BY IDCol"));
    // Rows are 0-based, so row(1) is IDCol 2. Row 3 shows a date before 1000 kept with four year
    // digits, 0632, which mdb-export could not print and compareWithExport skipped.
    ASSERT_EQ(r.rows.size(), 6);
    auto row = [&](int i) {
        QStringList s;
        for (const QVariant &v : r.rows[i])
            s << v.toString();
        return s.join(QLatin1Char('|'));
    };
    EXPECT_EQ(row(1), QStringLiteral("2|9999-01-01 00:00:00|9999-01-01 00:00:00|9999-01-01 00:00:00|Year 9999"));
    EXPECT_EQ(row(2), QStringLiteral("3|1898-01-01 00:00:00|1899-01-01 00:00:00|1900-01-01 00:00:00|Pre-1900 years"));
    EXPECT_EQ(row(3), QStringLiteral("4|0632-01-01 00:00:00|0633-01-01 00:00:00|0634-01-01 00:00:00|Pre-1000 years"));
    EXPECT_EQ(row(5), QStringLiteral("6|2021-12-02 00:00:00|2021-12-02 00:00:00|2021-12-02 00:00:00|New line\r\nin field"));
    // Dates answer Access SQL as dates.
    EXPECT_EQ(c.engine().queryNative(c.engine().translate(QStringLiteral("SELECT count(*) FROM DateTest WHERE DateCol < #1900-01-01#"))).rows[0][0].toInt(), 2);
}

TEST_F(Converted, AssetsAce)
{
    const ConvertOutcome o = convert("ASampleDatabase.accdb");
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    EXPECT_EQ(o.format, QStringLiteral("ACE"));
    ASSERT_EQ(o.tables.size(), 1);
    EXPECT_EQ(o.tables[0].name, QStringLiteral("Asset Items"));
    compareWithExport("ASampleDatabase.accdb", o);
    db::Connection c(db::JetConnectionString(out));
    c.Open();
    // Text(5) keeps its width in characters.
    const db::ResultSet info = c.engine().queryNative(QStringLiteral("PRAGMA table_info(\"Asset Items\")"));
    // Column 2 of table_info is the declared type and column 5 is the primary key position.
    // Text(5) becoming VARCHAR(5) shows the width is kept in characters.
    EXPECT_EQ(info.rows[0][2].toString(), QStringLiteral("VARCHAR(5)"));
    EXPECT_EQ(info.rows[0][5].toInt(), 1); // the primary key
}

TEST_F(Converted, RefusesAnExistingOutput)
{
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep me");
    f.close();
    const ConvertOutcome o = convert("DateTestDatabase.mdb");
    EXPECT_FALSE(o.ok);
    // The converter must fail, name the existing output path in its error, and leave the file's
    // bytes untouched.
    EXPECT_TRUE(o.error.contains(out)) << o.error.toStdString();
    QFile g(out);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), QByteArray("keep me"));
}

TEST_F(Converted, BrokenFilesLeaveNothingBehind)
{
    // A cut-off copy, an empty file and a file that is no database at all.
    QFile src(fixture("nwind.mdb"));
    ASSERT_TRUE(src.open(QIODevice::ReadOnly));
    const QByteArray whole = src.readAll();
    // The four inputs are the first third of a real file, only its first 4096 bytes, an empty
    // file, and 8192 bytes of 'x'. Each one must fail with a message.
    for (const QByteArray &content : {whole.left(whole.size() / 3), whole.left(4096), QByteArray(),
                                      QByteArray(8192, 'x')}) {
        const QString cut = dir.filePath(QStringLiteral("cut.mdb"));
        QFile::remove(cut);
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        ConvertInput in;
        in.source = cut;
        in.output = out;
        const ConvertOutcome o = ConvertAccessFile(in);
        EXPECT_FALSE(o.ok) << content.size();
        EXPECT_FALSE(o.error.isEmpty());
        EXPECT_FALSE(QFile::exists(out));
        // Only the input file may remain in the folder. This shows a failed conversion removes
        // both its output and any side files. The removal afterwards resets the next pass even if
        // an expectation failed.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("cut.mdb")});
        QFile::remove(out);
    }
}

TEST(EmptyDatabase, CreateOpensAndRefusesToOverwrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.mdb"));
    // InspectFile recognizes a file made by CreateDatabase as the engine's own. The new file opens
    // with no tables and accepts Access DDL with non-ASCII names.
    db::jet::CreateDatabase(path);
    EXPECT_EQ(db::jet::InspectFile(path), db::jet::FileKind::Ours);
    db::Connection c(db::JetConnectionString(path));
    c.Open();
    EXPECT_TRUE(c.GetTableNames().isEmpty());
    c.Execute(QStringLiteral("CREATE TABLE [数据盘点] ([条形码] Text(255), [盘点数量] Long)"));
    c.Close();
    // CreateDatabase throws on an existing path instead of overwriting it, and also throws when
    // the folder does not exist.
    EXPECT_THROW(db::jet::CreateDatabase(path), Exception);
    EXPECT_THROW(db::jet::CreateDatabase(dir.filePath(QStringLiteral("no/such/dir/x.mdb"))), Exception);
}

TEST(GenuineAccessRefusal, NamesTheConverter)
{
    // Opening a genuine Access file directly must throw. The message must name Microsoft Access
    // and the tessaron convert command.
    db::Connection c(db::JetConnectionString(fixture("nwind.mdb")));
    try {
        c.Open();
        FAIL() << "opened a genuine Access file";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("Microsoft Access"))) << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains(QStringLiteral("tessaron convert"))) << e.Message.toStdString();
    }
}

} // namespace

// ---- tables in Access SQL -----------------------------------------------------

namespace {

using Col = AccessSource::Column;
using Idx = AccessSource::Index;

// Builds an AccessSource column. chars is the text width, and required asks for NOT NULL. Type
// numbers follow the MDB_* values listed above the cases.
Col column(const char *name, int type, bool autoNumber = false, int chars = 0, bool required = false)
{
    Col c;
    c.name = QString::fromUtf8(name);
    c.type = type;
    c.autoNumber = autoNumber;
    c.chars = chars;
    c.required = required;
    return c;
}

Idx index(const char *name, QVector<int> cols, bool primary, bool unique, QVector<bool> desc = {})
{
    Idx x;
    x.name = QString::fromUtf8(name);
    x.columns = cols;
    x.primary = primary;
    x.unique = unique;
    // When no descending flags are given, every column of the index is ascending: one false per
    // column.
    x.descending = desc.isEmpty() ? QVector<bool>(cols.size(), false) : desc;
    return x;
}

// The cases show the rules MakeTableDdl follows. A counter that is the sole key becomes Counter
// PRIMARY KEY. A key on another column becomes a unique index named PrimaryKey, plus NOT NULL on
// that column. A two-column key becomes a CONSTRAINT clause with NOT NULL on both columns. A
// descending flag writes DESC after that column.
struct DdlCase
{
    const char *name;
    QVector<Col> columns;
    QVector<Idx> indexes;
    const char *create;
    QStringList indexSql;
};

class TableStatements : public ::testing::TestWithParam<DdlCase>
{};

// The exact Access SQL, and the engine takes it.
TEST_P(TableStatements, WrittenAndRun)
{
    const DdlCase &c = GetParam();
    // The statements are compared text for text and then run in a fresh database. Each index
    // statement runs after the CREATE TABLE.
    const TableDdl ddl = MakeTableDdl(QStringLiteral("盘点表"), c.columns, c.indexes);
    EXPECT_EQ(ddl.create, QString::fromUtf8(c.create));
    EXPECT_EQ(ddl.indexes, c.indexSql);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.mdb"));
    db::jet::CreateDatabase(path);
    db::Connection conn(db::JetConnectionString(path));
    conn.Open();
    conn.Execute(ddl.create);
    for (const QString &s : ddl.indexes)
        conn.Execute(s);
}

// A counter beside another primary key: the counter still numbers new rows
// after the highest, and the key still refuses twins.
TEST(TableStatementsRun, CounterBesideAnotherKey)
{
    const TableDdl ddl = MakeTableDdl(QStringLiteral("T"), {column("ID", 4, true), column("Code", 10, false, 10)},
                                      {index("PrimaryKey", {1}, true, true)});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.mdb"));
    db::jet::CreateDatabase(path);
    db::Connection conn(db::JetConnectionString(path));
    conn.Open();
    conn.Execute(ddl.create);
    // Row 7 is inserted before the indexes exist. The next counter value of 8 then shows numbering
    // continues after the highest existing ID even when a row was inserted out of order.
    conn.Execute(QStringLiteral("INSERT INTO [T] ([ID], [Code]) VALUES (7, 'a')"));
    for (const QString &s : ddl.indexes)
        conn.Execute(s);
    conn.Execute(QStringLiteral("INSERT INTO [T] ([Code]) VALUES ('b')"));
    EXPECT_EQ(conn.engine().queryNative(QStringLiteral("SELECT ID FROM T WHERE Code='b'")).rows[0][0].toInt(), 8);
    // 'A' is rejected against the existing 'a', so the key's unique index compares Code without
    // regard to case. Inserting only an ID fails because the key column Code is NOT NULL.
    EXPECT_THROW(conn.Execute(QStringLiteral("INSERT INTO [T] ([Code]) VALUES ('A')")), Exception);
    EXPECT_THROW(conn.Execute(QStringLiteral("INSERT INTO [T] ([ID]) VALUES (20)")), Exception);
}

// MDB_BOOL 1, MDB_LONGINT 4, MDB_MONEY 5, MDB_DATETIME 8, MDB_TEXT 10
INSTANTIATE_TEST_SUITE_P(
    Cases, TableStatements,
    ::testing::Values(
        DdlCase{"CounterIsTheKey",
                {column("编号", 4, true), column("条形码", 10, false, 20, true), column("金额", 5)},
                {index("PrimaryKey", {0}, true, true), index("条形码", {1}, false, false)},
                "CREATE TABLE [盘点表] ([编号] Counter PRIMARY KEY, [条形码] Text(20) NOT NULL, [金额] Currency)",
                {QStringLiteral("CREATE INDEX [条形码] ON [盘点表] ([条形码])")}},
        DdlCase{"CounterBesideAnotherKey",
                {column("编号", 4, true), column("条形码", 10, false, 20)},
                {index("PrimaryKey", {1}, true, true)},
                "CREATE TABLE [盘点表] ([编号] Counter, [条形码] Text(20) NOT NULL)",
                {QStringLiteral("CREATE UNIQUE INDEX [PrimaryKey] ON [盘点表] ([条形码])")}},
        DdlCase{"KeyOfTwoColumnsAndDescendingIndex",
                {column("日期", 8), column("条形码", 10, false, 255), column("是否", 1)},
                {index("PrimaryKey", {0, 1}, true, true), index("最近", {0, 2}, false, true, {true, false})},
                "CREATE TABLE [盘点表] ([日期] DateTime NOT NULL, [条形码] Text(255) NOT NULL, [是否] YesNo, "
                "CONSTRAINT [PrimaryKey] PRIMARY KEY ([日期],[条形码]))",
                {QStringLiteral("CREATE UNIQUE INDEX [最近] ON [盘点表] ([日期] DESC,[是否])")}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
