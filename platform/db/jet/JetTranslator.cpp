#include "platform/db/jet/JetParser.h"

namespace db::jet {

QString detail::Parser::fill(const QString &shape) const
{
    return FillShape(shape, m_literals);
}

Statement TranslateStatement(const QString &accessSql, const SchemaLookup &schema)
{
    detail::Parser p(accessSql, schema);
    Statement st = p.statement();
    if (!st.ddl && p.shapeSafe())
        st.shape = st.sql;
    st.sql = p.fill(st.sql);
    for (ColumnAdd &c : st.columns) {
        c.definition = p.fill(c.definition);
        c.defaultSql = p.fill(c.defaultSql);
    }
    return st;
}

} // namespace db::jet
