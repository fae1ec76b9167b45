// pandian-makedb FILE: lays out the stocktaking database when it is missing.
#include "app/makedb/StockDatabase.h"
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s database.mdb\n", argv[0]);
        return 2;
    }
    const std::string error = MakeStockDatabase(argv[1]);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
