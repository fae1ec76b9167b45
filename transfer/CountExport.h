#pragma once
#include "transfer/Progress.h"
#include "transfer/TransferTexts.h"
#include <QString>
#include <QStringList>

namespace db { class Connection; }

namespace transfer {

struct ExportInput
{
    db::Connection *connection = nullptr;
    QString table;
    // The file type follows the extension: .csv or .xlsx.
    QString file;
    // Columns written as text in a workbook whatever their values look like:
    // a barcode is a code, never a number.
    QStringList textColumns = {transfer_texts::BarcodeColumn};
    Progress progress; // rows written of the table's rows; may be empty
};

struct ExportOutcome
{
    qint64 rows = 0;
    bool cancelled = false; // nothing was written then
};

// Writes every row of the table to the file, a header line of the column
// names first. The file appears complete or not at all.
ExportOutcome ExportTable(const ExportInput &input);

} // namespace transfer
