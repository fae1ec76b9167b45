/* OBJECT_ID(name) over a table sysobjects(ID, name), and a record of every
   statement the database runs, for the tests of the master procedures. */
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char *Lookup = "SELECT ID FROM sysobjects WHERE name = ?1";

static void object_id(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt *st = 0;
    (void)argc;
    if (sqlite3_prepare_v2(db, Lookup, -1, &st, 0) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        return;
    }
    sqlite3_bind_value(st, 1, argv[0]);
    if (sqlite3_step(st) == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(st, 0));
    else
        sqlite3_result_null(ctx);
    sqlite3_finalize(st);
}

static int trace(unsigned type, void *file, void *stmt, void *text)
{
    (void)type;
    (void)stmt;
    const char *sql = static_cast<const char *>(text);
    if (strncmp(sql, "--", 2) == 0) // statements run inside OBJECT_ID
        return 0;
    FILE *f = fopen(static_cast<const char *>(file), "a");
    if (f) {
        fprintf(f, "%s\n--\n", sql);
        fclose(f);
    }
    return 0;
}

extern "C" int sqlite3_extension_init(sqlite3 *db, char **err, const sqlite3_api_routines *api)
{
    (void)err;
    SQLITE_EXTENSION_INIT2(api);
    const char *file = getenv("QX_TRACE_FILE");
    char *copy = file && *file ? strdup(file) : nullptr;
    if (copy)
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, trace, copy);
    // The copy lives as long as the connection: the function's destructor
    // frees it when the connection closes.
    return sqlite3_create_function_v2(db, "OBJECT_ID", 1, SQLITE_UTF8, copy, object_id, 0, 0, free);
}
