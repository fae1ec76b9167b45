// Column types: the declared types the front end reads, the Jet types it writes.
#include "platform/db/jet/JetParser.h"

namespace db::jet {

Type TypeOfDeclared(const QString &declared)
{
    const QString d = declared.toUpper();
    if (d.isEmpty())
        return Type::Unknown;
    if (d.contains(QLatin1String("DATE")) || d.contains(QLatin1String("TIME")))
        return Type::Date;
    if (d.contains(QLatin1String("BOOL")) || d == QLatin1String("BIT") || d.contains(QLatin1String("LOGICAL"))
        || d.contains(QLatin1String("YESNO")))
        return Type::Bool;
    if (d.contains(QLatin1String("CHAR")) || d.contains(QLatin1String("TEXT")) || d.contains(QLatin1String("CLOB"))
        || d.contains(QLatin1String("MEMO")) || d.contains(QLatin1String("STRING")))
        return Type::Text;
    if (d.contains(QLatin1String("BLOB")) || d.contains(QLatin1String("IMAGE")) || d.contains(QLatin1String("BINARY")))
        return Type::Blob;
    if (d.contains(QLatin1String("MONEY")) || d.contains(QLatin1String("CURR")))
        return Type::Money;
    for (const char *n : {"INT", "DOUB", "REAL", "FLOA", "DEC", "NUM", "SINGLE", "COUNTER", "BYTE"})
        if (d.contains(QLatin1String(n)))
            return Type::Number;
    return Type::Unknown;
}

Column ColumnOfDeclared(const QString &declared, const QString &collation)
{
    Column c;
    c.type = TypeOfDeclared(declared);
    c.nocase = collation.compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0;
    if (c.type == Type::Number && declared.contains(QLatin1String("DEC"), Qt::CaseInsensitive)) {
        // DECIMAL(p,s): values are rounded to s places.
        const int comma = declared.indexOf(QLatin1Char(','));
        const int close = declared.indexOf(QLatin1Char(')'));
        if (comma > 0 && close > comma)
            c.scale = declared.mid(comma + 1, close - comma - 1).trimmed().toInt();
        else if (declared.contains(QLatin1Char('(')))
            c.scale = 0;
    }
    return c;
}

namespace detail {

ColumnType Parser::columnType(const QString &column)
{
    if (cur().kind != Token::Name)
        error();
    const QString word = m_t[m_p++].text.toUpper();
    QString size;
    if (cur().is("(")) {
        ++m_p;
        QStringList nums;
        do {
            if (cur().kind != Token::Number)
                error();
            nums << m_t[m_p++].text;
        } while (accept(","));
        expect(")");
        size = nums.join(QLatin1Char(','));
    }
    ColumnType t;
    auto is = [&](std::initializer_list<const char *> names) {
        for (const char *n : names)
            if (word == QLatin1String(n))
                return true;
        return false;
    };
    if (is({"COUNTER", "AUTOINCREMENT", "AUTONUMBER", "IDENTITY"})) {
        t.native = QStringLiteral("INTEGER");
        t.counter = true;
    } else if (is({"TEXT", "VARCHAR", "NVARCHAR", "CHAR", "NCHAR", "CHARACTER", "STRING", "ALPHANUMERIC",
                   "VARCHAR2"})) {
        // Jet's Text without a size is 255 wide, and no wider.
        t.size = size.isEmpty() ? 255 : size.toInt();
        if (t.size < 1 || t.size > 255)
            throw Exception(texts::TextTooWide.arg(column, size));
        t.native = QStringLiteral("VARCHAR(%1)").arg(t.size);
        t.text = true;
    } else if (is({"MEMO", "LONGTEXT", "LONGCHAR", "NOTE", "NTEXT"})) {
        t.native = QStringLiteral("TEXT");
        t.text = true;
    } else if (is({"INTEGER", "LONG", "INT", "INTEGER4", "BIGINT"})) {
        t.native = QStringLiteral("INTEGER");
    } else if (is({"SHORT", "SMALLINT", "INTEGER2"})) {
        t.native = QStringLiteral("SMALLINT");
    } else if (is({"BYTE", "TINYINT", "INTEGER1"})) {
        t.native = QStringLiteral("TINYINT");
    } else if (is({"DOUBLE", "FLOAT", "FLOAT8", "NUMBER"})) {
        t.native = QStringLiteral("DOUBLE");
    } else if (is({"SINGLE", "REAL", "FLOAT4", "IEEESINGLE"})) {
        t.native = QStringLiteral("REAL");
    } else if (is({"DECIMAL", "NUMERIC", "DEC"})) {
        t.native = size.isEmpty() ? QStringLiteral("DECIMAL") : QStringLiteral("DECIMAL(%1)").arg(size);
    } else if (is({"MONEY", "CURRENCY"})) {
        t.native = QStringLiteral("MONEY");
    } else if (is({"DATETIME", "DATE", "TIME", "TIMESTAMP"})) {
        t.native = QStringLiteral("DATETIME");
    } else if (is({"LOGICAL", "LOGICAL1", "BIT", "YESNO", "BOOLEAN"})) {
        t.native = QStringLiteral("BOOLEAN");
    } else if (is({"IMAGE", "OLEOBJECT", "LONGBINARY", "GENERAL", "BINARY", "VARBINARY"})) {
        t.native = QStringLiteral("BLOB");
    } else if (is({"GUID", "UNIQUEIDENTIFIER"})) {
        t.native = QStringLiteral("VARCHAR(38)");
    } else {
        throw Exception(texts::UnknownType.arg(column, word));
    }
    return t;
}

// A column default: constants as SQLite writes them; now(), date() and
// time() as SQLite's own clock expressions in the storage form, so that any
// tool that writes the file fills them the same way.

} // namespace detail
} // namespace db::jet
