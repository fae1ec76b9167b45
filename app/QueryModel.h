#pragma once
#include <QAbstractTableModel>

namespace db { class Query; }

// A data grid's view of an open query: reads the rows it shows from the
// query (a paged query keeps only a few pages), writes cell edits back
// through edit and post.
class QueryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit QueryModel(db::Query *query, QObject *parent = nullptr);

    // Call after the query was opened, closed or changed outside the grid.
    void refresh();
    // Call after rows were appended and posted at the query's end, or after
    // one row was read again: the grid keeps its place and reads only those.
    void rowsAppended(int count);
    void rowChanged(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    db::Query *m_query;
    mutable bool m_readFailed = false;
};
