/*
 * Holds the Chinese texts for exporting and importing counts: the two column headers and error
 * templates whose numbered placeholders are filled through QString::arg.
 */
#pragma once
#include <QString>

// Texts of the export and import of counts.
namespace transfer_texts {
inline const QString BarcodeColumn = QStringLiteral("条形码");
inline const QString CountColumn = QStringLiteral("盘点数量");

inline const QString UnknownFileType = QStringLiteral("不支持的文件类型：%1（请用 .csv 或 .xlsx）");
inline const QString ImportCsvOnly = QStringLiteral("只能从 CSV 文件导入盘点结果：%1");
inline const QString NoSuchTable = QStringLiteral("表[%1]不存在");
inline const QString NotCountTable = QStringLiteral("表[%1]没有[%2]和[%3]两列");
// %1 takes the line number and %2 the rejected line's text.
inline const QString BadLine = QStringLiteral("第%1行不是条形码和非负整数的盘点数量：%2");
inline const QString Unterminated = QStringLiteral("第%1行的引号没有结束");
} // namespace transfer_texts
