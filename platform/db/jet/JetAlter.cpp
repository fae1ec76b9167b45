// ALTER TABLE and DROP.
#include "platform/db/jet/JetParser.h"

namespace db::jet::detail {

// Reads ALTER TABLE name followed by ADD, ALTER or DROP, and returns a DDL Statement with its
// kind, the parsed columns or constraint, and the engine SQL.
Statement Parser::alterTable()
{
    expect("ALTER");
    expect("TABLE");
    Statement st;
    st.ddl = true;
    st.table = name();
    if (accept("ADD")) {
        // A table-level constraint returns early, keeping constraintSql and constraintName for the
        // rebuild of the table.
        if (cur().is("CONSTRAINT") || cur().is("PRIMARY") || cur().is("UNIQUE") || cur().is("FOREIGN")) {
            // Made by rebuilding the table with the constraint (JetDdl.cpp).
            st.kind = Statement::AddConstraint;
            st.constraintSql = tableConstraint(st.constraintName);
            st.sql = QStringLiteral("ALTER TABLE %1 ADD %2").arg(quoteName(st.table), st.constraintSql);
            return st;
        }
        st.kind = Statement::AddColumns;
        // Passed as not in CREATE, so a counter column always becomes the row-id key.
        bool primaryKey = false;
        do {
            // Both "ADD a INT, ADD COLUMN b TEXT" and "ADD a INT, b TEXT" are read.
            accept("ADD");
            accept("COLUMN");
            st.columns << columnDefinition(primaryKey, false);
        } while (accept(","));
        // Writes one ALTER TABLE ... ADD COLUMN per column, joined by ";\n"; each gets its default
        // appended here, since columnDefinition keeps the default apart from the definition.
        QStringList parts;
        for (const ColumnAdd &c : st.columns)
            parts << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2%3")
                         .arg(quoteName(st.table), c.definition,
                              c.defaultSql.isEmpty() ? QString() : QStringLiteral(" DEFAULT ") + c.defaultSql);
        st.sql = parts.join(QStringLiteral(";\n"));
    } else if (accept("ALTER")) {
        accept("COLUMN");
        st.kind = Statement::AlterColumn;
        bool primaryKey = false;
        st.columns << columnDefinition(primaryKey, false);
        // The statement carries only the definition; the parsed default stays in st.columns.
        st.sql = QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2").arg(quoteName(st.table), st.columns.last().definition);
    } else if (accept("DROP")) {
        if (accept("CONSTRAINT")) {
            st.kind = Statement::DropConstraint;
            st.constraintName = name();
            st.sql = QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(quoteName(st.table), quoteName(st.constraintName));
            return st;
        }
        QStringList parts;
        do {
            accept("COLUMN");
            parts << QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quoteName(st.table), quoteName(name()));
        } while (accept(","));
        // All names are read first; then more than one dropped column is refused, with the whole
        // m_src in the message.
        if (parts.size() > 1)
            throw Exception(texts::NotSupported.arg(m_src));
        st.sql = parts.first();
    } else {
        error();
    }
    return st;
}

// Only DROP TABLE sets st.table, so a dropped view or index carries no table.
Statement Parser::drop()
{
    expect("DROP");
    Statement st;
    st.ddl = true;
    if (accept("TABLE")) {
        st.table = name();
        st.sql = QStringLiteral("DROP TABLE ") + quoteName(st.table);
    } else if (accept("VIEW")) {
        st.sql = QStringLiteral("DROP VIEW ") + quoteName(name());
    } else if (accept("INDEX")) {
        const QString index = name();
        expect("ON");
        const QString table = name();
        // DROP INDEX ix ON T drops the index named T.ix, the name createIndex gives it.
        st.sql = QStringLiteral("DROP INDEX ") + quoteName(table + QLatin1Char('.') + index);
    } else {
        error();
    }
    return st;
}

} // namespace db::jet::detail
