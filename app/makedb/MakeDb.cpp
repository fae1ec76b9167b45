// Lays out the stocktaking database: an empty [数据盘点] table in a new file.
// An existing file is never touched.
#include <sqlite3.h>
#include <cstdio>
#include <filesystem>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s database.mdb\n", argv[0]);
        return 2;
    }
    const std::filesystem::path file(argv[1]);
    if (std::filesystem::exists(file))
        return 0;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());
    const auto temp = file.string() + ".new";
    std::filesystem::remove(temp);
    sqlite3 *db = nullptr;
    if (sqlite3_open(temp.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", temp.c_str(), sqlite3_errmsg(db));
        return 1;
    }
    // Texts compare without regard to letter case, as the program has always
    // counted them. The index keeps the lookup of a scan and the class count
    // fast on large counts; it belongs to the table.
    const char *sql =
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE \"数据盘点\" (\"条形码\" VARCHAR(255) COLLATE NOCASE, \"盘点数量\" INTEGER);"
        "CREATE INDEX \"数据盘点_条形码\" ON \"数据盘点\" (\"条形码\");";
    char *err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", err ? err : "error");
        std::filesystem::remove(temp);
        return 1;
    }
    std::filesystem::rename(temp, file);
    return 0;
}
