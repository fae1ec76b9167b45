#include "DemoHostWindow.h"
#include "DemoTexts.h"
#include "ItemRecords.h"
#include <tessaron/Tessaron.h>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace x = demo_texts;

DemoHostWindow::DemoHostWindow(const QString &databasePath, const QString &iniPath, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmDemoHost"));
    setWindowTitle(x::WindowTitle);

    // 1. The connection: the host's own, opened before the component uses it.
    m_connection = std::make_unique<db::Connection>(db::JetConnectionString(databasePath));
    m_connection->Open();

    // 2. The component on this window: connection, database class, INI file.
    m_tessaron = new TTessaron(this);
    m_tessaron->Sys_AdoConnection = m_connection.get();
    m_tessaron->Sys_DatabaseClass = QStringLiteral("access");
    m_tessaron->setIni_IniFilePath(iniPath);

    // 3. The user context, after login (here: from the INI file).
    m_tessaron->Sys_AdminName = m_tessaron->Ini_ReadString(x::Section, x::KeyUser);
    m_tessaron->Sys_UnitName = m_tessaron->Ini_ReadString(x::Section, x::KeyUnit);

    // 4. The rights range: what "<权限范围>" stands for in this user's
    // formulas. The demo's user sees every record.
    m_tessaron->OnRightsRange = [](const QString &, TDataQueryCode *) { return QStringLiteral("1=1"); };

    // 5. The definition parameters.
    m_tessaron->qx_Sys_GetDefineParam();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    auto *bar = new QHBoxLayout;
    m_codeBox = new QLineEdit(central);
    m_codeBox->setObjectName(QStringLiteral("Edit1"));
    m_codeBox->setProperty("DataField", QStringLiteral("客户编号")); // a code: typed without input method
    m_nameBox = new QLineEdit(central);
    m_nameBox->setObjectName(QStringLiteral("Edit2"));
    m_nameBox->setProperty("DataField", QStringLiteral("客户名称")); // text: the default input method
    m_scanButton = new QPushButton(x::ScanButton, central);
    m_scanButton->setObjectName(QStringLiteral("BitBtn1"));
    bar->addWidget(new QLabel(x::SearchLabel, central));
    bar->addWidget(m_codeBox);
    bar->addWidget(new QLabel(x::NameLabel, central));
    bar->addWidget(m_nameBox);
    bar->addStretch();
    bar->addWidget(m_scanButton);
    layout->addLayout(bar);
    m_grid = new QTableWidget(central);
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid);
    setCentralWidget(central);
    m_status = new QLabel(this);
    statusBar()->addWidget(m_status, 1);
    resize(820, 360);

    connect(m_scanButton, &QPushButton::clicked, this, [this] { RunReminderScan(); });
    LoadGrid();
}

DemoHostWindow::~DemoHostWindow()
{
    // The component goes before the connection it was handed.
    delete m_tessaron;
}

QString DemoHostWindow::statusText() const
{
    return m_status->text();
}

void DemoHostWindow::showEvent(QShowEvent *event)
{
    // 6. Window preparation, once, when the window is first shown:
    // remembered geometry and the input method of every input box.
    if (!m_prepared) {
        m_prepared = true;
        m_tessaron->Win_PrepareWindow(this);
    }
    QMainWindow::showEvent(event);
}

void DemoHostWindow::LoadGrid()
{
    TTessaron &t = *m_tessaron;
    // 7. The definition of the table and a select statement over it: item
    // names as column names, nulls of text and number items replaced,
    // ordered as the items say.
    QString tableRecord, physical;
    QStringList items;
    {
        // The definition's own query: left open on the item rows, sorted.
        db::Query definition(m_connection.get());
        if (!t.GetTableItemDefine(definition, x::TableName, tableRecord, items, nullptr, physical))
            return; // the component has asked for a restart
    }
    QString columns, order, statement;
    t.GetItemSelectSql(physical, &items, columns, order, QString(), false, false, false, QString(), QString(),
                       x::TextNull, x::NumberNull, x::NoNull, false, statement);

    // 8. A formula column: the formula, written with item names, is
    // translated for the database, then its items become columns.
    const QString formula = t.Ini_ReadString(x::Section, x::KeyFormula);
    const QString formulaName = t.Ini_ReadString(x::Section, x::KeyFormulaName);
    m_statement = statement;
    if (!formula.isEmpty() && !formulaName.isEmpty()) {
        const QString expression = t.ItemNamesToFieldNames(t.TranslateFormula(t.ApplyRightsRange(formula)), items);
        m_statement = QStringLiteral("select %1,%2 As [%3] from [%4]").arg(columns, expression, formulaName, physical);
        if (!order.isEmpty())
            m_statement += QStringLiteral(" Order By ") + order;
    }

    db::Query query(m_connection.get());
    query.setSQL(m_statement);
    query.Open();
    const demo::ItemNames names = demo::ReadItemNames(items);
    QStringList headers;
    for (int c = 0; c < query.FieldCount(); ++c)
        headers << names.ShowName(query.FieldAt(c).FieldName());
    m_grid->clear();
    m_grid->setColumnCount(headers.size());
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->setRowCount(query.RecordCount());
    int row = 0;
    for (query.First(); !query.Eof(); query.Next(), ++row)
        for (int c = 0; c < query.FieldCount(); ++c) {
            const db::Field f = query.FieldAt(c);
            QString text = f.IsNull() ? QString() : f.AsString();
            if (!f.IsNull() && names.DataClass(f.FieldName()) == QStringLiteral("日期型"))
                text = f.AsDateTime().date().toString(Qt::ISODate);
            m_grid->setItem(row, c, new QTableWidgetItem(text));
        }
    m_grid->resizeColumnsToContents();
    m_status->setText(x::Loaded.arg(row).arg(demo_texts::TableName));
}

int DemoHostWindow::RunReminderScan()
{
    TTessaron &t = *m_tessaron;
    int sent = 0;
    QString failure;
    try {
        // The unit's e-mail row, then the servers the user set in the INI file.
        t.LoadEmailParams();
        const QString server = t.Ini_ReadString(x::Section, x::KeySmtpServer);
        if (!server.isEmpty()) {
            t.Mail_SmtpServer = server;
            t.Mail_Port = t.Ini_ReadInteger(x::Section, x::KeySmtpPort);
            t.Mail_UseSsl = t.Ini_ReadBool(x::Section, x::KeySmtpSsl);
            t.Mail_AccountName = t.Ini_ReadString(x::Section, x::KeySmtpUser);
            t.Mail_Password = t.Ini_ReadString(x::Section, x::KeySmtpPassword);
            t.Mail_NeedLogin = !t.Mail_AccountName.isEmpty();
            t.Mail_SenderAddress = t.Ini_ReadString(x::Section, x::KeySender);
        }
        // 9. The scan hands each message to the host's sender; this one sends
        // it as the component would and counts it.
        t.Sys_ReminderEmailSender = [&](const QString &receivers, const QString &subject, const QString &body) {
            if (t.SendEmail(receivers, subject, body, x::HtmlMailMode, nullptr, nullptr, true) == 0)
                ++sent;
            else
                failure = t.Mail_LastError;
        };
        t.ScanEmailReminders();
    } catch (const Exception &e) {
        failure = e.Message;
        m_status->setText(x::ScanFailed.arg(e.Message));
        t.Sys_ReminderEmailSender = nullptr;
        return sent;
    }
    t.Sys_ReminderEmailSender = nullptr;
    if (!failure.isEmpty())
        m_status->setText(x::SendFailed.arg(failure));
    else
        m_status->setText(sent ? x::ScanDone.arg(sent) : x::ScanNothing);
    return sent;
}
