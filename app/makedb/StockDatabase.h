#pragma once
#include <string>

// Lays out the stocktaking database: an empty [数据盘点] table in a new file
// (written under a temporary name and renamed, so that it appears complete).
// An existing file is never touched. Empty on success, else the reason.
std::string MakeStockDatabase(const std::string &file);
