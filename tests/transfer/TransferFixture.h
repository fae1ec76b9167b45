#pragma once
#include "tests/common/QtPrinters.h"
#include "tests/common/ScratchDatabase.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace testing_support {

// A stocktaking table in a scratch database, laid out as the program's own
// database tool lays it out.
struct CountTable : ::testing::Test
{
    ScratchDatabase db{{QStringLiteral("CREATE TABLE \"数据盘点\" (\"条形码\" VARCHAR(255) COLLATE NOCASE, \"盘点数量\" INTEGER)"),
                        QStringLiteral("CREATE INDEX \"数据盘点_条形码\" ON \"数据盘点\" (\"条形码\")")}};
    QTemporaryDir files;

    QString file(const QString &name) const { return files.filePath(name); }
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void add(const QString &barcode, qint64 count)
    {
        db.connection->engine().executeNative(QStringLiteral("INSERT INTO \"数据盘点\" VALUES (?, ?)"), {barcode, count});
    }
    // The table as barcode -> count (twins would show as a lost row).
    std::map<QString, qint64> counts() const
    {
        std::map<QString, qint64> out;
        for (const db::Row &r : db.connection->engine().queryNative(QStringLiteral("SELECT * FROM \"数据盘点\"")).rows)
            out[r[0].toString()] = r[1].toLongLong();
        return out;
    }
    qint64 rowCount() const
    {
        return db.connection->engine().queryNative(QStringLiteral("SELECT COUNT(*) FROM \"数据盘点\"")).rows[0][0].toLongLong();
    }
};

// Runs a Python program of Debian's interpreter (its modules: openpyxl);
// standard output, or a failure.
inline QByteArray RunPython(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), program} + args);
    p.waitForFinished(120000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

} // namespace testing_support
