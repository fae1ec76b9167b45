#pragma once

struct sqlite3;

namespace db::jet {

// Registers Jet's functions (jet_iif ... jet_tan, and the operators the
// front end cannot write inline) on an SQLite handle.
void RegisterFunctions(sqlite3 *db);

} // namespace db::jet
