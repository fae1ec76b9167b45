#include "platform/core/AppPaths.h"
#include <QCoreApplication>
#include <QFileInfo>

namespace core {

namespace {
QString g_path;
}

QString ExecutablePath()
{
    return g_path.isEmpty() ? QCoreApplication::applicationFilePath() : g_path;
}

QString ExecutableDir()
{
    QString dir = QFileInfo(ExecutablePath()).absolutePath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

void SetExecutablePath(const QString &path) { g_path = path; }

} // namespace core
