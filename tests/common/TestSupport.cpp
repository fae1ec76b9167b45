#include "tests/common/TestSupport.h"
#include <QProcess>
#include <stdexcept>

namespace testing_support {

QString BinDir() { return qEnvironmentVariable("TESS_BIN_DIR"); }
QString SourceDir() { return qEnvironmentVariable("TESS_SOURCE_DIR"); }

void MakeStockDatabase(const QString &path)
{
    const int rc = QProcess::execute(BinDir() + QStringLiteral("/pandian-makedb"), {path});
    if (rc != 0)
        throw std::runtime_error("pandian-makedb failed");
}

} // namespace testing_support
