#pragma once
#include "transfer/Progress.h"
#include "transfer/TransferTexts.h"
#include <QString>

namespace db { class Connection; }

namespace transfer {

struct ImportInput
{
    db::Connection *connection = nullptr;
    // A table shaped like the stocktaking table: one row per barcode.
    QString table;
    QString barcodeColumn = transfer_texts::BarcodeColumn;
    QString countColumn = transfer_texts::CountColumn;
    // Lines of barcode and count: UTF-8 (with or without a byte-order mark)
    // or GBK; comma, semicolon or tab; with or without a header line.
    QString file;
    Progress progress; // bytes read of the file's bytes; may be empty
};

struct ImportOutcome
{
    qint64 added = 0;  // lines that gave a barcode its row
    qint64 raised = 0; // lines that raised the count of a row already there
    bool cancelled = false; // nothing was changed then
};

// Adds each line's count to its barcode's count, a new barcode getting a
// row, all in one transaction: a line that is not a barcode and a whole
// non-negative count raises with its line number, and nothing is kept.
ImportOutcome ImportCounts(const ImportInput &input);

} // namespace transfer
