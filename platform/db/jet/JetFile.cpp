/*
 * Tells an existing file's kind from its first bytes, and creates new database files that never
 * overwrite anything. A new file is built under a random temporary name beside the target. Setting
 * write-ahead logging writes the file's header, and the file is then moved into place without
 * replacing anything. On any failure the temporary file is removed before the exception
 * propagates.
 */
#include "platform/db/jet/JetFile.h"
#include "platform/core/Exception.h"
#include "platform/db/DbTexts.h"
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace db::jet {

FileKind InspectFile(const QString &path)
{
    QFile f(path);
    if (!f.exists())
        return FileKind::Missing;
    // An unreadable file is reported as Ours, so the engine's own open reports the reason.
    if (!f.open(QIODevice::ReadOnly))
        return FileKind::Ours; // let the engine report the reason
    const QByteArray head = f.read(32);
    if (head.startsWith(QByteArray("SQLite format 3\0", 16)))
        return FileKind::Ours;
    // A header shorter than the signature's offset yields a shorter slice and falls through to
    // Other.
    const QByteArray sig = head.mid(4, 15);
    if (sig == "Standard Jet DB" || sig == "Standard ACE DB")
        return FileKind::Jet;
    return FileKind::Other;
}

QString BuildingName(const QString &path)
{
    // The random 32-bit value is written as eight zero-padded hex digits after ".building-".
    return QStringLiteral("%1.building-%2").arg(path).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

void MoveIntoPlace(const QString &from, const QString &to)
{
    const QByteArray f = QFile::encodeName(from), t = QFile::encodeName(to);
    // Never replaces a file that appeared meanwhile.
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
        return;
    int err = errno;
    if (err == EINVAL || err == ENOSYS) { // a file system without it
        // link() fails with EEXIST when the target exists, so this fallback also never replaces a
        // file.
        if (::link(f.constData(), t.constData()) == 0) {
            ::unlink(f.constData());
            return;
        }
        err = errno;
    }
    if (err == EEXIST)
        throw Exception(texts::FileExists.arg(to));
    throw Exception(texts::CreateFailed.arg(to, QString::fromLocal8Bit(std::strerror(err))));
}

void CreateDatabase(const QString &path)
{
    // A dangling symbolic link does not count as existing, so the link is tested separately.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        throw Exception(texts::FileExists.arg(path));
    const QString temp = BuildingName(path);
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(temp).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE, nullptr);
    // Write-ahead logging, as the engine opens every file; setting it writes
    // the header, so the new file is a database and not an empty file.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // The message is read before sqlite3_close frees the handle.
    const QString why = rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        QFile::remove(temp);
        throw Exception(texts::CreateFailed.arg(path, why));
    }
    // If the move fails, the temporary file is removed so that it does not remain beside the
    // target.
    try {
        MoveIntoPlace(temp, path);
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
}

} // namespace db::jet
