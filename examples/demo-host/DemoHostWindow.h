#pragma once
#include <QMainWindow>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TTessaron;
namespace db { class Connection; }

// A host window: it opens its database, places the runtime component on
// itself, loads the definition parameters, prepares itself, lists the
// records of the table 客户 through the table's item definitions with one
// formula column, and runs the e-mail reminder scan on a button.
class DemoHostWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The database and INI file must exist (demo::PrepareFiles).
    DemoHostWindow(const QString &databasePath, const QString &iniPath, QWidget *parent = nullptr);
    ~DemoHostWindow() override;

    TTessaron &tessaron() { return *m_tessaron; }
    QTableWidget *grid() const { return m_grid; }
    QPushButton *scanButton() const { return m_scanButton; }
    QString statusText() const;
    // The statement the grid was filled with.
    QString gridStatement() const { return m_statement; }

    // Reads the definition and fills the grid.
    void LoadGrid();
    // Hands the servers of the INI file to the component and runs the
    // e-mail reminder scan; the number of messages sent.
    int RunReminderScan();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<db::Connection> m_connection; // the host's; outlives the component
    TTessaron *m_tessaron = nullptr;
    QTableWidget *m_grid = nullptr;
    QLineEdit *m_codeBox = nullptr;
    QLineEdit *m_nameBox = nullptr;
    QPushButton *m_scanButton = nullptr;
    QLabel *m_status = nullptr;
    QString m_statement;
    bool m_prepared = false;
};
