#include "app/makedb/StockDatabase.h"
#include <sqlite3.h>
#include <filesystem>
#include <system_error>

std::string MakeStockDatabase(const std::string &fileName)
{
    const std::filesystem::path file(fileName);
    std::error_code ec;
    if (std::filesystem::exists(file, ec))
        return {};
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
        return file.parent_path().string() + ": " + ec.message();
    const auto temp = file.string() + ".new";
    std::filesystem::remove(temp, ec);
    sqlite3 *db = nullptr;
    if (sqlite3_open(temp.c_str(), &db) != SQLITE_OK) {
        const std::string why = temp + ": " + sqlite3_errmsg(db);
        sqlite3_close(db);
        return why;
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
        const std::string why = err ? err : "error";
        sqlite3_free(err);
        std::filesystem::remove(temp, ec);
        return why;
    }
    std::filesystem::rename(temp, file, ec);
    return ec ? file.string() + ": " + ec.message() : std::string();
}
