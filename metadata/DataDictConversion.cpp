/*
 * Rebuilds the group, class and item dictionary tables from the single-table dictionary [数据字典].
 * run opens the top-level rows (ShowLevel 0) in ID order, clears the three target tables and
 * writes one group row. For each top-level row it then writes a class row, and insertEntries
 * writes that row's descendants depth-first through PID. Every write goes through ExecSql with
 * errors caught, so a failing insert is skipped, while opening the class query is not guarded. The
 * visited set is shared across the whole recursion, so a row reached twice is written once.
 */
#include "metadata/DataDictConversion.h"
#include "metadata/DataDictTexts.h"
#include "metadata/ExecSql.h"
#include "platform/core/Sql.h"
#include "platform/db/Query.h"
#include "sql/Dialect.h"
#include <QSet>

namespace metadata {

namespace t = datadict_texts;

namespace {

class Conversion
{
public:
    // The delimiters are reduced to their first character; at(0) needs the dialect to return
    // non-empty texts.
    explicit Conversion(const DataDictInputs &in)
        : in(in), q(sql::TextDelimiter(in.databaseClass).at(0)), d(sql::DateDelimiter(in.databaseClass).at(0))
    {
    }

    void run();

private:
    // catchErrors is true, so a failed statement's message is dropped and the conversion continues
    // with the next statement.
    void exec(const QString &statement) const { ExecSql(in.connection, statement, true, in.processMessages); }
    void step() const
    {
        if (progress.step)
            progress.step(1);
    }
    QString text(const QString &v) const { return sqltext::Quote(v, q); }
    QString now() const
    {
        // The clock is read on every call, so the two timestamps in one row can differ if a second
        // boundary passes between them.
        return sqltext::Quote((in.now ? in.now() : QDateTime::currentDateTime()).toString(t::NowFormat), d);
    }
    // ", D NOW D, Q ADMIN Q" twice: the four audit values that end a row.
    QString audit() const
    {
        const QString admin = text(in.adminName);
        return now() + QLatin1Char(',') + admin + QLatin1Char(',') + now() + QLatin1Char(',') + admin + QLatin1Char(')');
    }
    void insertEntries(const QVariant &parentId, int classNo, const QString &className, const QString &parentCode,
                       const QString &parentName);

    const DataDictInputs &in;
    const QChar q, d;
    DictProgress progress;
    QSet<QString> visited; // a row met twice means its links form a cycle
};

void Conversion::run()
{
    db::Query classes(in.connection);
    classes.setSQL(t::Classes);
    classes.Open(); // raises: no source, no conversion
    const int k = classes.RecordCount();
    if (in.showProgress)
        progress = in.showProgress(t::Caption);
    if (progress.setRange)
        progress.setRange(2 * k + 4);

    exec(t::DeleteGroups);
    exec(t::DeleteClasses);
    exec(t::DeleteItems);
    step();
    // The group row gets 序号 1 from InsertGroup, the group name and an empty remark; audit supplies
    // the four audit values and the closing parenthesis.
    exec(t::InsertGroup + text(t::GroupName) + QStringLiteral(", ") + text(QString()) + QLatin1Char(',') + audit());
    step();

    const QString T = sql::TrueLiteral(in.databaseClass);
    const QString F = sql::FalseLiteral(in.databaseClass);
    // c numbers the classes 1..k in ID order. It becomes the class's 序号 and the class number of
    // every item beneath it.
    int c = 0;
    for (classes.First(); !classes.Eof(); classes.Next()) {
        ++c;
        const QString caption = classes.FieldByName(t::CaptionColumn).AsString();
        const QString lockCaption = classes.FieldByName(t::LockCaption).AsBoolean() ? T : F;
        const QString lockItem = classes.FieldByName(t::LockItem).AsBoolean() ? T : F;
        const QString sep = QStringLiteral(", ");
        exec(t::InsertClass + text(t::GroupName) + sep + QString::number(c) + sep + text(caption) + sep
             + text(t::GroupName + QLatin1Char('.') + caption) + sep + lockCaption + sep + lockItem + sep
             + text(QString()) + QLatin1Char(',') + text(QString()) + QLatin1Char(',') + audit());
        step();
        // The class id is marked before descending, so a child whose PID chain leads back to the
        // class is not walked again.
        visited.insert(classes.FieldByName(t::Id).AsString());
        insertEntries(classes.FieldByName(t::Id).Value(), c, caption, QString(), QString());
        step();
    }
    classes.Close();

    // The reference updates run only after all inserts. The name update skips references that
    // contain 部门 and the department update takes only those, so each non-empty reference is
    // rewritten once.
    exec(t::NameReferences.arg(q));
    step();
    exec(t::DepartmentReferences.arg(q));
    step();
    if (progress.close)
        progress.close();
}

void Conversion::insertEntries(const QVariant &parentId, int classNo, const QString &className, const QString &parentCode,
                               const QString &parentName)
{
    db::Query rows(in.connection);
    // The parent id is printed with up to 15 significant digits, so id 42 gives "[PID] = 42".
    rows.setSQL(t::Children.arg(QString::number(parentId.toDouble(), 'g', 15)));
    rows.Open();
    int n = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString id = rows.FieldByName(t::Id).AsString();
        // A row already written is skipped without advancing n, which keeps the sibling numbers
        // consecutive.
        if (visited.contains(id))
            continue;
        visited.insert(id);
        ++n;
        const QString caption = rows.FieldByName(t::CaptionColumn).AsString();
        // Codes are "1.<class>.<n>" at the first level and the parent code plus ".n" deeper down.
        // For example, class 2's third child gets 1.2.3, and that child's first child gets
        // 1.2.3.1.
        const QString code = parentCode.isEmpty()
                                 ? QStringLiteral("1.%1.%2").arg(classNo).arg(n)
                                 : parentCode + QLatin1Char('.') + QString::number(n);
        const QString name = parentName.isEmpty() ? caption : parentName + QLatin1Char('.') + caption;
        const QString sep = QStringLiteral(", ");
        // The leading 1 fills 组序 and 上级代码 is the parent's code (empty at the first level). The
        // literal 0 before audit fills ImageIndexField.
        exec(t::InsertItem + QStringLiteral("1,") + text(t::GroupName) + sep + QString::number(classNo) + sep
             + text(className) + sep + text(parentCode) + sep + QString::number(n) + sep + text(code) + sep + text(caption)
             + sep + text(code + QLatin1Char(' ') + caption) + sep + text(name) + sep + text(QString()) + QLatin1Char(',')
             + text(QString()) + QLatin1Char(',') + QStringLiteral("0, ") + audit());
        // The recursion goes as deep as the tree. The visited set guarantees it ends even when PID
        // links form a cycle.
        insertEntries(rows.FieldByName(t::Id).Value(), classNo, className, code, name);
    }
}

} // namespace

void ConvertDataDict(const DataDictInputs &in)
{
    Conversion(in).run();
}

} // namespace metadata
