#pragma once
// What a host application includes to place the runtime component: the
// component, the query context of its rights-range handler, the database
// connection and query it works on, the connection string of the embedded
// engine, a new empty database of that engine, and the exception every
// service raises.
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Query.h"
#include "platform/db/jet/JetFile.h"
#include "platform/ini/IniFile.h"
#include "runtime/DataQueryCode.h"
#include "runtime/Tessaron.h"
