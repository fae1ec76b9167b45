#pragma once
#include "platform/db/jet/JetTranslator.h"

namespace db {
class JetEngine;
}

namespace db::jet {

// Runs a DDL statement that takes SQLite several steps, all or nothing.
int RunPlan(JetEngine &engine, const Statement &statement);

} // namespace db::jet
