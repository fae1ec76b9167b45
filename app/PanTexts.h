/*
 * Gathers the stocktaking window's visible texts, its table and field names, its SQL statements
 * and its file dialog filters as inline QString constants, so every file that includes this header
 * shares one definition of each. Texts holding %1 or %2 are filled by QString::arg, in placeholder
 * order, by their callers. The namespace is opened twice; the second block adds the texts for
 * converting a database from the Windows program.
 */
#pragma once
#include <QString>

// The stocktaking window's texts and statements.
namespace pan_texts {
inline const QString AppTitle = QStringLiteral("盘点工具");
inline const QString Caption = QStringLiteral("数据盘点管理");
inline const QString BarcodeLabel = QStringLiteral("条形码：");
inline const QString LastBarcode = QStringLiteral("上次扫描到的条形码：");
inline const QString LastCount = QStringLiteral("上次扫描到的条形码累计数量：");
inline const QString Placeholder = QStringLiteral("88888");
inline const QString Reset = QStringLiteral("重新盘点");
inline const QString Exit = QStringLiteral("退出(&E)");
inline const QString About = QStringLiteral("岚禾时代");
inline const QString ClassCount = QStringLiteral("类数：");
inline const QString TotalCount = QStringLiteral("总数：");
inline const QString AskExit = QStringLiteral("您确定要退出盘点管理么？");
inline const QString AskReset = QStringLiteral("您确定要重新盘点么？这将会把您原来所盘点的结果数据清空的，您确定么？");
inline const QString ResetDone = QStringLiteral("原来的盘点数据已经清空完毕，您可以重新开始新的盘点了！");
inline const QString AskDeleteRow = QStringLiteral("删除记录吗？");

// The head stops right after the data source key and the tail begins with a relative path, so
// whatever is put between them must end in a folder separator for the two to join into one path.
inline const QString ConnectionHead = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=");
inline const QString ConnectionTail = QStringLiteral("database\\database.mdb;Persist Security Info=False;Jet OLEDB:Database Password=");

inline const QString Table = QStringLiteral("数据盘点");
inline const QString BarcodeField = QStringLiteral("条形码");
inline const QString CountField = QStringLiteral("盘点数量");
inline const QString SelectAll = QStringLiteral("select * from [数据盘点]");
// Ends at the equals sign, so the caller appends the compared barcode value to finish the
// statement.
inline const QString SelectBarcode = QStringLiteral("select * from [数据盘点] where [条形码]=");
// Grouping inside the subquery counts distinct barcodes: rows A, A, B give 2. The NOCASE collation
// set when the table is created makes "a" and "A" one group.
inline const QString ClassCountSql = QStringLiteral("select count(*) as NUM from (select 条形码 from [数据盘点] Group by [条形码])");
// SQL's SUM of no rows is NULL rather than 0, so a reader of NUM must handle an empty table.
inline const QString TotalCountSql = QStringLiteral("select SUM(盘点数量) as NUM from [数据盘点]");
inline const QString DeleteAll = QStringLiteral("Delete from [数据盘点]");
// Both count statements name their result NUM, so one reader can take the value of either.
inline const QString NumField = QStringLiteral("NUM");

// Export and import of the count (the grid's context menu).
inline const QString MenuExport = QStringLiteral("导出盘点结果…");
inline const QString MenuImport = QStringLiteral("导入盘点结果…");
inline const QString CsvFilter = QStringLiteral("CSV 文件 (*.csv)");
inline const QString XlsxFilter = QStringLiteral("Excel 工作簿 (*.xlsx)");
// Two filters separated by ";;", the separator QFileDialog expects.
inline const QString ImportFilter = QStringLiteral("CSV 文件 (*.csv *.txt);;所有文件 (*)");
// %1 is the number of rows written and %2 the file, in the order PanTransfer::ExportClick fills
// them.
inline const QString ExportDone = QStringLiteral("已导出 %1 条盘点记录到：\n%2");
inline const QString ExportCancelled = QStringLiteral("导出已取消，没有写入文件。");
inline const QString AskImport = QStringLiteral("要把文件\n%1\n中的盘点数量加到现有的盘点结果中么？");
// %1 is the count of new barcodes and %2 the count of barcodes whose count rose.
inline const QString ImportDone = QStringLiteral("导入完成：新增 %1 个条形码，%2 个条形码的盘点数量增加了。");
inline const QString ImportCancelled = QStringLiteral("导入已取消，盘点结果没有改变。");
inline const QString ExportProgress = QStringLiteral("正在导出盘点结果……");
inline const QString ImportProgress = QStringLiteral("正在导入盘点结果……");
inline const QString CancelButton = QStringLiteral("取消");
} // namespace pan_texts

// Bringing over a database of the Windows program (a genuine Access file).
namespace pan_texts {
// %1 names the database file and %2 the name its original is kept under.
inline const QString AskConvert = QStringLiteral(
    "数据库文件“%1”是 Windows 版盘点工具的 Access 格式文件，本程序不能直接打开。\n"
    "要把它转换为本程序的数据库吗？原文件不会改动，将保留为“%2”。");
inline const QString Converting = QStringLiteral("正在转换数据库“%1”，请稍候．．．．．．");
inline const QString ConvertFailed = QStringLiteral("数据库转换失败：%1\n原文件没有改动。");
inline const QString ConvertDone = QStringLiteral("数据库已转换完毕，原文件保留为“%1”。");
inline const QString KeptSuffix = QStringLiteral(".access");
} // namespace pan_texts
