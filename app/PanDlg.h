#pragma once
#include "app/DataGrid.h"
#include "app/RunningCounts.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include <QMainWindow>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class PanTransfer;
class QueryModel;
class TTessaron;

// The stocktaking window: one barcode box, the counted barcodes in a grid,
// the last barcode with its count, and the class and total counts.
class TfrmPan : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmPan(QWidget *parent = nullptr);
    ~TfrmPan() override;

    // Controls and data objects, named as the form names them.
    QLineEdit *Edit1 = nullptr;
    QLabel *L = nullptr;
    QLabel *N = nullptr;
    QPushButton *BitBtn1 = nullptr; // reset
    QPushButton *BitBtn2 = nullptr; // exit
    QPushButton *BitBtn3 = nullptr; // About
    DataGrid *DBGrid1 = nullptr;
    QLabel *StatusPanels[4] = {};
    db::Connection ADOConnection1;
    db::Query ADOQuery1;
    db::Query ADOQuery2;
    QueryModel *DataSource1 = nullptr;
    TTessaron *Tessaron1 = nullptr;
    PanTransfer *Transfer = nullptr; // the grid's export and import menu

    // Handlers.
    void FormShow();
    void Edit1KeyPress(QChar key);
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class PanTransfer; // refreshes the grid and counts after an import
    void buildForm();
    void scan(const QString &barcode);
    int countOf(const QString &statement);
    void showCounts();
    void reopenGrid();
    // Counts and grid read afresh: after the table changed other than by a scan.
    void recount();
    // The grid reopened and the counts marked to be read again.
    void rereadTable();
    void deleteGridRow();

    bool m_shown = false;
    RunningCounts m_counts;
};
