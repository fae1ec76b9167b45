#pragma once
#include <QString>

namespace core {

// The program's own executable and its directory (with the trailing
// separator, as the system concatenates file names to it). Tests may point
// them elsewhere.
QString ExecutablePath();
QString ExecutableDir();
void SetExecutablePath(const QString &path); // empty: the real one

// The folder that holds the program's data (database/database.mdb), with the
// trailing separator: the program's own folder when it may write there (a
// build or a copied folder); otherwise, as for an installed program, the
// user's data folder $XDG_DATA_HOME/pandian/ (~/.local/share/pandian/).
QString DataDir();
bool DataBesideProgram();

} // namespace core
