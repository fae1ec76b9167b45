/*
 * Works out where the program runs from and where its data lives. A path stored through
 * SetExecutablePath takes the place of the real executable path, and the directory form always
 * ends in a slash. The data folder is that directory when the process may write to it, otherwise
 * the XDG data home.
 */
#include "platform/core/AppPaths.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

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

bool DataBesideProgram()
{
    // access() with W_OK checks the process's real user for write permission on the directory
    // itself.
    return ::access(QFile::encodeName(ExecutableDir()).constData(), W_OK) == 0;
}

QString DataDir()
{
    if (DataBesideProgram())
        return ExecutableDir();
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG rules require.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base) + QStringLiteral("/pandian/");
}

} // namespace core
