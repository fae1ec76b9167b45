#pragma once
#include "platform/db/Engine.h"

struct sqlite3;

// One native statement run on the engine's handle to the end, straight
// through SQLite's own interface: the rows of a large result cost no more
// than SQLite's step and one Qt value per cell.
namespace db::jet {

struct NativeFailure
{
    QString message; // SQLite's message
    int code = 0;    // SQLite's result code
};

// The statement's "?" parameters take params in order; the clock's named
// parameters take the clock's reading. Values come back as Qt's SQLite
// driver gives them (integers as qlonglong, reals as double, texts as
// QString, blobs as QByteArray, null as a null QString), so callers see the
// same values whichever way a statement ran.
bool QueryRows(sqlite3 *handle, const QString &sql, const QVariantList &params, ResultSet &rows, NativeFailure &failure);

// The same for a statement run for its effect: changed is the number of
// rows it changed, as sqlite3_changes counts them.
bool Execute(sqlite3 *handle, const QString &sql, const QVariantList &params, int &changed, NativeFailure &failure);

} // namespace db::jet
