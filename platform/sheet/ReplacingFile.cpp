/*
 * Creates the temporary file in the final file's own folder, hidden by a leading dot, so that
 * commit is a rename within one folder. The destructor deletes the file unless that rename
 * succeeded.
 */
#include "platform/sheet/ReplacingFile.h"
#include "platform/core/Exception.h"
#include "platform/sheet/SheetTexts.h"
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace sheet {

ReplacingFile::ReplacingFile(const QString &finalPath)
    : m_final(QFileInfo(finalPath).absoluteFilePath())
{
    const QFileInfo fi(m_final);
    QTemporaryFile t(fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".XXXXXX"));
    // Without this, the local QTemporaryFile would delete the file when the constructor returns.
    t.setAutoRemove(false);
    if (!t.open())
        throw Exception(sheet_texts::CannotWrite.arg(m_final, t.errorString()));
    m_temp = t.fileName();
    // A new file gets the permissions a plain create would give it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(m_temp).constData(), 0666 & ~mask);
}

ReplacingFile::~ReplacingFile()
{
    if (!m_done)
        QFile::remove(m_temp);
}

void ReplacingFile::commit()
{
    if (std::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_final).constData()) != 0)
        throw Exception(sheet_texts::CannotWrite.arg(m_final, QString::fromLocal8Bit(std::strerror(errno))));
    m_done = true;
}

} // namespace sheet
