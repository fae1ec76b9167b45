#pragma once
#include <QString>

namespace db::jet {

// Access SQL as the system writes it, in SQLite's SQL with Jet's meaning.
QString Translate(const QString &accessSql);

} // namespace db::jet
