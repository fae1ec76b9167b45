#pragma once
#include <QString>

// The embedded engine's files: what a file is, a new empty one, and putting
// a finished file in its place.
namespace db::jet {

enum class FileKind { Missing, Ours, Jet, Other };

// Ours: an SQLite file (or one that cannot be read: the engine says why);
// Jet: a genuine Access file (Jet 3, Jet 4 or ACE).
FileKind InspectFile(const QString &path);

// A new, empty database of the embedded engine at path; raises when path
// exists or cannot be written. Built beside it and moved in when complete.
void CreateDatabase(const QString &path);

// Moves a finished file to its place, never over an existing file; raises
// otherwise (from stays where it is).
void MoveIntoPlace(const QString &from, const QString &to);

// A name beside path for building a file before it is moved into place.
QString BuildingName(const QString &path);

} // namespace db::jet
