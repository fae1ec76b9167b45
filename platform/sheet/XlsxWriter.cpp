/*
 * Writes one worksheet through libxlsxwriter: writeHeader fills row 0 in bold, and each writeRow
 * fills the next row. Each cell's text passes through track, so column widths are known without a
 * second pass. Each library result passes through check, which turns failures into Exceptions.
 * close, which must come last, applies the widths and writes the file.
 */
#include "platform/sheet/XlsxWriter.h"
#include "platform/core/Exception.h"
#include "platform/sheet/SheetTexts.h"
#include <QDateTime>
#include <QFile>
#include <xlsxwriter.h>

namespace sheet {

namespace {
constexpr int MaxWidth = 80;

// Counts each UTF-16 unit at or above U+1100 as two columns and the others as one, so "ab中" gives
// 4.
int displayWidth(const QString &text)
{
    int w = 0;
    for (QChar c : text)
        w += c.unicode() >= 0x1100 ? 2 : 1;
    return w;
}
} // namespace

XlsxWriter::XlsxWriter(const QString &path)
    : m_path(path)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    const QByteArray file = QFile::encodeName(path);
    m_book = workbook_new_opt(file.constData(), &options);
    if (!m_book)
        throw Exception(sheet_texts::CannotWrite.arg(path, QStringLiteral("xlsx")));
    m_sheet = workbook_add_worksheet(m_book, nullptr);
    m_bold = workbook_add_format(m_book);
    format_set_bold(m_bold);
}

XlsxWriter::~XlsxWriter()
{
    if (m_book)
        workbook_close(m_book); // an abandoned workbook: its file is thrown away by the caller
}

void XlsxWriter::track(int column, const QString &text)
{
    // The width list grows on first sight of a column, and a column never tracked keeps width 0.
    if (column >= m_widths.size())
        m_widths.resize(column + 1, 0);
    m_widths[column] = std::max(m_widths[column], std::min(displayWidth(text), MaxWidth));
}

void XlsxWriter::check(int error, qint64 row, int column)
{
    if (error == LXW_NO_ERROR)
        return;
    // Row and column arrive 0-based, so the header's first cell is reported as row 1, column 1.
    if (error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        throw Exception(sheet_texts::TextTooLong.arg(row + 1).arg(column + 1));
    throw Exception(sheet_texts::CannotWrite.arg(m_path, QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(error)))));
}

void XlsxWriter::writeHeader(const QStringList &names)
{
    for (int c = 0; c < names.size(); ++c) {
        check(worksheet_write_string(m_sheet, 0, c, names[c].toUtf8().constData(), m_bold), 0, c);
        track(c, names[c]);
    }
    m_row = 1;
}

void XlsxWriter::writeRow(const QVariantList &cells)
{
    // m_row is the 0-based index of the row about to be written, so index 1048576 would be one
    // past the limit.
    if (m_row >= MaxRows)
        throw Exception(sheet_texts::TooManyRows.arg(MaxRows));
    const auto row = static_cast<lxw_row_t>(m_row);
    for (int c = 0; c < cells.size(); ++c) {
        const QVariant &v = cells[c];
        const auto col = static_cast<lxw_col_t>(c);
        // A null value leaves its cell empty but still takes its column position.
        if (v.isNull())
            continue;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float: {
            check(worksheet_write_number(m_sheet, row, col, v.toDouble(), nullptr), m_row, c);
            track(c, v.toString());
            break;
        }
        case QMetaType::Bool:
            check(worksheet_write_boolean(m_sheet, row, col, v.toBool(), nullptr), m_row, c);
            // FALSE is the longer of the two words the cell may show, so the column fits either
            // one.
            track(c, QStringLiteral("FALSE"));
            break;
        default: {
            const QString text = v.typeId() == QMetaType::QDateTime
                                     ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                     : v.toString();
            check(worksheet_write_string(m_sheet, row, col, text.toUtf8().constData(), nullptr), m_row, c);
            track(c, text);
        }
        }
    }
    ++m_row;
}

void XlsxWriter::close()
{
    // Two characters of padding are added, so the widest tracked text of 80 gives a column of 82.
    for (int c = 0; c < m_widths.size(); ++c)
        worksheet_set_column(m_sheet, c, c, m_widths[c] + 2, nullptr);
    // m_book is cleared before closing, so the destructor does not close the workbook a second
    // time if this call throws.
    lxw_workbook *book = m_book;
    m_book = nullptr;
    const lxw_error rc = workbook_close(book);
    if (rc != LXW_NO_ERROR)
        throw Exception(sheet_texts::CannotWrite.arg(m_path, QString::fromUtf8(lxw_strerror(rc))));
}

} // namespace sheet
