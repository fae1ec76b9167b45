/*
 * Runs the built programs as child processes from the folder named by TESS_BIN_DIR. RunTessaron
 * returns a run's exit code and UTF-8 output, and MakeStockDatabase builds a database with
 * pandian-makedb and throws when that tool fails.
 */
#include "tests/common/TestSupport.h"
#include <QProcess>
#include <stdexcept>

namespace testing_support {

QString BinDir() { return qEnvironmentVariable("TESS_BIN_DIR"); }
QString SourceDir() { return qEnvironmentVariable("TESS_SOURCE_DIR"); }

CommandResult RunTessaron(const QStringList &args)
{
    QProcess p;
    p.start(BinDir() + QStringLiteral("/tessaron"), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

void MakeStockDatabase(const QString &path)
{
    const int rc = QProcess::execute(BinDir() + QStringLiteral("/pandian-makedb"), {path});
    if (rc != 0)
        throw std::runtime_error("pandian-makedb failed");
}

} // namespace testing_support
