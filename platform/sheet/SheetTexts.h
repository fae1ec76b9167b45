/*
 * CannotWrite and CannotRead take a file name and then a reason; TooManyRows takes the row limit;
 * TextTooLong takes a 1-based row and column.
 */
#pragma once
#include <QString>

// Messages of the spreadsheet files.
namespace sheet_texts {
inline const QString CannotWrite = QStringLiteral("无法写入文件：%1（%2）");
inline const QString CannotRead = QStringLiteral("无法读取文件：%1（%2）");
inline const QString TooManyRows = QStringLiteral("Excel 工作表最多 %1 行，数据太多，请导出为 CSV 文件");
inline const QString TextTooLong = QStringLiteral("第%1行第%2列的文字超过 Excel 单元格的长度上限（32767 个字）");
} // namespace sheet_texts
