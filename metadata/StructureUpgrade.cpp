/*
 * Decides from a date stamp whether the system tables need upgrading and, when they do, brings
 * them to the current structure. UpgradeStructure makes one Run, and its all() binds the dialect
 * helper, checks the stamp and writes today's date into it. It then adds missing tables and
 * columns from the UpgradeTables lists and fills them with the statements listed beside them.
 * Every statement passes through dialect(). Apart from a few statements run every time, each step
 * first tests whether its table or column exists.
 */
#include "metadata/StructureUpgrade.h"
#include "metadata/ColumnMaintenance.h"
#include "metadata/UpgradeTables.h"
#include "metadata/UpgradeTexts.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Exception.h"
#include "platform/core/FileTimes.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "sql/Catalogue.h"
#include "sql/Dialect.h"
#include "sql/QX.h"

namespace metadata {

namespace t = upgrade_texts;
using upgrade::GuardedColumns;
using upgrade::NewColumn;
using upgrade::NewTable;

namespace {

// Parses with the short date format, then with a copy whose MM and dd are cut to M and d. Under
// "yyyy-MM-dd", "2024-3-7" fails the first pattern and reads as 7 March 2024 through "yyyy-M-d".
QDate dateOf(const QString &text)
{
    const QString pattern = core::ShortDateFormat();
    QDate d = QDate::fromString(text.trimmed(), pattern);
    if (!d.isValid()) // as typed: without leading zeros
        d = QDate::fromString(text.trimmed(), QString(pattern).replace(QLatin1String("MM"), QLatin1String("M"))
                                                  .replace(QLatin1String("dd"), QLatin1String("d")));
    return d;
}

QTime timeOf(const QString &text)
{
    // Returns the first valid parse. "9:05" matches "H:mm", and "09:05:30.250" matches only the
    // last form. An invalid QTime means that none matched.
    for (const char *f : {"H:mm:ss", "H:mm", "H:mm:ss.zzz"}) {
        const QTime t = QTime::fromString(text.trimmed(), QLatin1String(f));
        if (t.isValid())
            return t;
    }
    return {};
}

class Run
{
public:
    explicit Run(const UpgradeInputs &in) : in(in), c(in.connection), cls(in.databaseClass) {}

    void all();

private:
    // Resolves the tokens used in the UpgradeTables statements with this database class's texts,
    // so "{SQ}{SQ}" becomes two text delimiters in a row.
    QString dialect(QString statement) const
    {
        return statement.replace(QLatin1String("{TRUE}"), sql::TrueLiteral(cls))
            .replace(QLatin1String("{FALSE}"), sql::FalseLiteral(cls))
            .replace(QLatin1String("{SQ}"), sql::TextDelimiter(cls));
    }
    void exec(const QString &statement) const { c->Execute(dialect(statement)); }
    // tryExec, through sql::TryExecute, carries the import tags, the table kind default and the
    // pinyin function; every other statement goes through exec.
    void tryExec(const QString &statement) const { sql::TryExecute(c, dialect(statement)); }
    bool hasTable(const QString &table) const { return sql::TableExists(c, table); }
    bool hasColumn(const QString &table, const QString &column) const { return sql::ColumnExists(c, table, column); }
    void add(const QString &table, const NewColumn &col) const
    {
        AddColumn(c, cls, col.defaultText, col.size, col.type, col.marker, col.column, table);
    }
    void addAll(const QString &table, const QVector<NewColumn> &cols) const
    {
        for (const NewColumn &col : cols)
            add(table, col);
    }
    void create(const NewTable &table) const
    {
        sql::CreateTable(c, cls, true, table.table);
        addAll(table.table, table.columns);
    }
    // The columns are added before the source check, so a missing source leaves them added but
    // unfilled. In FormulaColumns, the multi-table formula pair is added even while [多表联合计算公式] is
    // absent, and its copy is skipped.
    void guarded(const QString &table, const GuardedColumns &g) const
    {
        addAll(table, g.columns);
        if (!g.source.isEmpty() && !hasColumn(table, g.source))
            return;
        for (const QString &s : g.statements)
            exec(s);
    }

    void importTags() const;
    void secondStatistics() const;
    void dictionaryItemColumns() const;
    void dottedCodes() const;
    void dottedLevelNames() const;
    void exportTemplates() const;
    void dictionaryTables() const;
    void commandColumns() const;
    void pinyinFunction() const;

    const UpgradeInputs &in;
    db::Connection *c;
    QString cls;
};

// Adds and fills the column only on a statistics table that lacks it. It does nothing when the
// table is missing, so all() calls it again after creating the table.
void Run::secondStatistics() const
{
    if (hasTable(t::StatisticsTableName) && !hasColumn(t::StatisticsTableName, t::SecondStatistics)) {
        add(t::StatisticsTableName, {t::SecondStatistics, QStringLiteral("布尔型"), 0, QStringLiteral("NULL"),
                                     QStringLiteral("DATASTATICS_CANNEWSTATICS")});
        exec(t::SecondStatisticsFill);
    }
}

// Three independent checks, each guarded by the column it adds. The class number pair is guarded
// by ClassNo alone, so a table holding ClassNo but not ClassNoAndName gets neither.
void Run::dictionaryItemColumns() const
{
    if (hasTable(t::DictItemTable) && !hasColumn(t::DictItemTable, t::LevelNoSer)) {
        add(t::DictItemTable, {t::LevelNoSer, QStringLiteral("字符型"), 255, QString(), QStringLiteral("DATADICT_ITEM_LEVELNOSER")});
        exec(t::LevelNoSerCopy);
        dottedCodes();
    }
    if (hasTable(t::DictItemTable) && !hasColumn(t::DictItemTable, t::FullName)) {
        add(t::DictItemTable, {t::FullName, QStringLiteral("字符型"), 255, QString(), QStringLiteral("DATADICT_ITEM_ALLLEVELNAME")});
        // On Access a statement sets the full name, and then every row has its dots turned into
        // slashes. SQL Server uses its own statement alone.
        if (sql::IsAccessClass(cls)) {
            exec(t::FullNameAccess);
            dottedLevelNames();
        } else {
            exec(t::FullNameSqlServer);
        }
    }
    if (hasTable(t::DictItemTable) && !hasColumn(t::DictItemTable, t::ClassNo)) {
        add(t::DictItemTable, {t::ClassNo, QStringLiteral("字符型"), 50, QString(), QStringLiteral("DATADICT_ITEM_CLASSNO")});
        add(t::DictItemTable, {t::ClassNoAndName, QStringLiteral("字符型"), 255, QString(),
                               QStringLiteral("DATADICT_ITEM_CLASSNOANDNAME")});
    }
}

// Skipped when the lock table already has both columns. Otherwise every table of the connection is
// visited, and each missing column is added by a tried statement, with the table name filling %1.
void Run::importTags() const
{
    if (hasTable(t::LockTable) && hasColumn(t::LockTable, t::ImportTag) && hasColumn(t::LockTable, t::ImportStag))
        return;
    for (const QString &table : c->GetTableNames()) {
        if (!hasColumn(table, t::ImportTag))
            tryExec(t::AddImportTag.arg(table));
        if (!hasColumn(table, t::ImportStag))
            tryExec(t::AddImportStag.arg(table));
    }
}

// [代码] 「1.12」 as 「100001.100012」, so that codes sort by their levels.
void Run::dottedCodes() const
{
    db::Query q(c);
    q.setSQL(t::DottedCodes);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        // Each dot-separated part is trimmed and parsed as an int. A part that fails, including
        // the single empty part of an empty code, raises, and the rows before it stay posted.
        QStringList parts = q.FieldByName(t::Code).AsString().split(QLatin1Char('.'));
        for (QString &p : parts) {
            bool ok = false;
            const int n = p.trimmed().toInt(&ok);
            if (!ok)
                throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(p));
            p = QString::number(n + t::LevelNoOffset);
        }
        q.Edit();
        q.FieldByName(t::LevelNoSer).setValue(parts.join(QLatin1Char('.')));
        q.Post();
    }
}

void Run::dottedLevelNames() const
{
    db::Query q(c);
    q.setSQL(t::DottedLevelNames);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString name = q.FieldByName(t::LevelName).AsString();
        q.Edit();
        q.FieldByName(t::FullName).setValue(QString(name).replace(QLatin1Char('.'), QLatin1Char('/')));
        q.Post();
    }
}

void Run::exportTemplates() const
{
    // Called only when the export template table is missing. Access builds it with two statements.
    // SQL Server creates it by statement and then adds ExportTemplateTableSqlServer's columns one
    // by one.
    if (sql::IsAccessClass(cls)) {
        exec(t::ExportTemplateAccessCreate);
        exec(t::ExportTemplateAccessColumns);
        return;
    }
    exec(t::ExportTemplateSqlServerCreate);
    addAll(upgrade::ExportTemplateTableSqlServer().table, upgrade::ExportTemplateTableSqlServer().columns);
}

void Run::dictionaryTables() const
{
    TQX *qx = in.dialectHelper;
    // Without a dialect helper, no table is created and the dictionary conversion is not run.
    if (!qx)
        return;
    for (const NewTable &table : upgrade::DictionaryTables()) {
        qx->CreateTableWithAudit(table.table);
        for (const NewColumn &col : table.columns)
            qx->AddTypedColumn(table.table, col.column, col.defaultText, col.size, col.type);
    }
    if (in.convertDataDict)
        in.convertDataDict();
    dictionaryItemColumns(); // the entries just made get their later columns now, not in the next run
}

void Run::commandColumns() const
{
    // Names are read once and matched ignoring case. The serial number column is added and filled
    // first, then each missing one of the 26 CommandColumns.
    const QStringList have = c->GetFieldNames(t::CommandTable);
    const auto missing = [&](const QString &name) { return !have.contains(name, Qt::CaseInsensitive); };
    if (missing(t::SerialNo)) {
        add(t::CommandTable, {t::SerialNo, t::SerialNoType, 0, QStringLiteral("NULL"), t::SerialNoMarker});
        exec(t::SerialNoFill);
    }
    for (const NewColumn &col : upgrade::CommandColumns())
        if (missing(col.column))
            add(t::CommandTable, col);
}

void Run::pinyinFunction() const
{
    // The function counts as present only when a row comes back with a non-null, non-zero count.
    // An empty result, a null count or a zero count all lead to the creation attempt.
    db::Query q(c);
    q.setSQL(t::PinyinFunctionExists);
    q.Open();
    if (!q.IsEmpty()) {
        const db::Field n = q.FieldByName(t::PinyinFunctionCount);
        if (!n.IsNull() && n.AsLargeInt() != 0)
            return;
    }
    tryExec(t::PinyinFunction);
}

void Run::all()
{
    // 1: the dialect helper on the component's connection.
    if (TQX *qx = in.dialectHelper) {
        // The helper gets this run's connection. Its dialect code is "A" when the class's date
        // delimiter is "#", otherwise "S".
        qx->Sys_ADOConnection = c;
        qx->DialectCode = sql::DateDelimiter(cls) == QLatin1String("#") ? QStringLiteral("A") : QStringLiteral("S");
    }
    // A forced run adds the import tags even when no upgrade is due.
    if (in.force)
        importTags();
    if (!IsStructureUpgradeDue(in.stamp) && !in.force)
        return;
    tryExec(t::TableKindDefault);
    for (const GuardedColumns &g : upgrade::FormulaColumns())
        if (!hasColumn(t::ItemTable, g.guard))
            guarded(t::ItemTable, g);

    // 6: the stamp is today's before the remaining steps run.
    const QString today = core::Today().toString(core::ShortDateFormat());
    // With this date stored and the executable unchanged, an unforced run on a later day finds the
    // stamp after the executable's date, so the steps below run again only when forced.
    if (*in.stamp.cached != today) {
        *in.stamp.cached = today;
        in.stamp.write(today);
    }

    if (!hasTable(upgrade::IdListTable().table))
        create(upgrade::IdListTable());
    secondStatistics();
    dictionaryItemColumns();
    if (!hasTable(upgrade::DisplayTable().table))
        create(upgrade::DisplayTable());
    if (!hasTable(t::StatisticsTableName)) {
        create(upgrade::StatisticsTable());
        create(upgrade::StatisticsParamTable());
        secondStatistics(); // made just now: complete, so that the next run finds nothing to add
    }
    if (hasTable(t::StatisticsParamTableName) && !hasColumn(t::StatisticsParamTableName, t::ParamLinkMode)) {
        add(t::StatisticsParamTableName, {t::ParamLinkMode, QStringLiteral("布尔型"), 0, QStringLiteral("NULL"),
                                          QStringLiteral("PARAMTABLEDATALIKEMODE")});
        exec(t::ParamLinkModeFill);
    }
    // A [数据表子表] without the module name column is dropped with its rows, and then made anew just
    // below.
    if (hasTable(t::SubTableName) && !hasColumn(t::SubTableName, t::ModuleName))
        exec(t::DropSubTable);
    if (!hasTable(t::SubTableName))
        create(upgrade::SubTable());

    // 17-19: one reading of each definition table's columns.
    const QStringList itemColumns = c->GetFieldNames(t::ItemTable);
    const QStringList tableColumns = c->GetFieldNames(t::InfoTable);
    for (const GuardedColumns &g : upgrade::ItemColumns())
        if (!itemColumns.contains(g.guard, Qt::CaseInsensitive))
            guarded(t::ItemTable, g);
    for (const GuardedColumns &g : upgrade::TableColumns())
        if (!tableColumns.contains(g.guard, Qt::CaseInsensitive))
            guarded(t::InfoTable, g);

    if (!hasTable(t::ExportTemplateTableName))
        exportTemplates();
    // The reminder table is only extended here and is never created.
    if (hasTable(t::ReminderTable))
        for (const GuardedColumns &g : upgrade::ReminderColumns())
            if (!hasColumn(t::ReminderTable, g.guard))
                guarded(t::ReminderTable, g);
    if (in.dataDictSwitch && !hasTable(t::DictClassTable))
        dictionaryTables();

    // These two statements run on every due or forced run, with no check first.
    exec(sql::IsAccessClass(cls) ? t::DisplayNamesAccess : t::DisplayNamesSqlServer);
    exec(t::Colours);
    commandColumns();
    if (!sql::IsAccessClass(cls))
        pinyinFunction();
}

} // namespace

// Accepts a date, a time, or both split at the first space. Under "yyyy-MM-dd", "2024-03-07 9:05"
// splits into "2024-03-07" and "9:05".
bool IsDateTimeText(const QString &text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    if (dateOf(s).isValid() || timeOf(s).isValid())
        return true;
    const int space = s.indexOf(QLatin1Char(' '));
    return space > 0 && dateOf(s.left(space)).isValid() && timeOf(s.mid(space + 1)).isValid();
}

bool IsStructureUpgradeDue(const StructureStamp &stamp)
{
    // The settings are read only while the cache is empty. Text that is still empty or not
    // date-time text becomes the default stamp and is written back.
    QString &cached = *stamp.cached;
    if (cached.isEmpty())
        cached = stamp.read();
    if (cached.isEmpty() || !IsDateTimeText(cached)) {
        cached = t::DefaultStamp;
        stamp.write(cached);
    }
    // The executable's date as the short date text reads it back: no time.
    const QDateTime written = core::FileDateTime(stamp.executablePath, QStringLiteral("LASTWRITE"));
    const QDate executable = dateOf(written.date().toString(core::ShortDateFormat()));
    const QString s = cached.trimmed();
    const int space = s.indexOf(QLatin1Char(' '));
    // Only the part before the first space counts. A stamp of "2024-05-01 10:00" with an
    // executable written on 2024-06-01 is due, and so is a stamp on the executable's own day.
    QDate stampDate = dateOf(space > 0 ? s.left(space) : s);
    if (!stampDate.isValid()) // a time alone is day zero of the calendar
        stampDate = QDate(1899, 12, 30);
    return stampDate <= executable;
}

void UpgradeStructure(const UpgradeInputs &in)
{
    Run(in).all();
}

} // namespace metadata
