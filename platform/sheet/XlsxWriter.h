#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace sheet {

// One worksheet of an Excel workbook, written row by row without holding the
// rows (libxlsxwriter's constant-memory mode). The header line is bold;
// columns are sized to their content when the workbook closes.
class XlsxWriter
{
public:
    // The largest number of rows a worksheet holds, header included.
    static constexpr qint64 MaxRows = 1048576;

    explicit XlsxWriter(const QString &path); // raises when it cannot start
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter &) = delete;
    XlsxWriter &operator=(const XlsxWriter &) = delete;

    void writeHeader(const QStringList &names);
    // A text cell stays text whatever it looks like ("0012", 13-digit codes);
    // a number is a number; an empty value an empty cell.
    void writeRow(const QVariantList &cells);
    void close(); // raises when the workbook cannot be written

private:
    void track(int column, const QString &text);
    void check(int error, qint64 row, int column);

    QString m_path;
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_bold = nullptr;
    qint64 m_row = 0;
    QVector<int> m_widths; // characters, a wide character counting two
};

} // namespace sheet
