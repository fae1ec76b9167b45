#include "app/PanDlg.h"
#include "app/DataGrid.h"
#include "app/GridDelegate.h"
#include "app/GridScrollBar.h"
#include "app/KeptLook.h"
#include "app/PanConvert.h"
#include "app/PanTexts.h"
#include "app/PanTransfer.h"
#include "app/QueryModel.h"
#include "platform/core/Sql.h"
#include "platform/core/AppPaths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "runtime/Tessaron.h"
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

using namespace pan_texts;

namespace {

// Pixels added to the width of group box 2, by which the buttons move right.
constexpr int Widened = 170;

// Blanks as the original trims them: every control character and space.
QString trimBlanks(const QString &s)
{
    int b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 0x20)
        ++b;
    while (e > b && s[e - 1].unicode() <= 0x20)
        --e;
    return s.mid(b, e - b);
}

QIcon resetIcon()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 110, 0), 2));
    p.drawArc(QRect(2, 2, 12, 12), 60 * 16, 280 * 16);
    p.setBrush(QColor(0, 110, 0));
    p.drawPolygon(QPolygon({QPoint(10, 0), QPoint(15, 4), QPoint(9, 6)}));
    return QIcon(pm);
}

QIcon aboutIcon()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    for (int x = 1, i = 0; x < 15; ++i) {
        const int w = 1 + (i % 3 == 0);
        p.fillRect(x, 2, w, 12, Qt::black);
        x += w + 1;
    }
    return QIcon(pm);
}

} // namespace

TfrmPan::TfrmPan(QWidget *parent)
    : QMainWindow(parent)
    , ADOQuery1(&ADOConnection1)
    , ADOQuery2(&ADOConnection1)
{
    buildForm();
    // The component with the print layout values stored with this form.
    Tessaron1 = new TTessaron(this);
    Tessaron1->setObjectName(QStringLiteral("Tessaron1"));
    Tessaron1->Prt_PrinterIndex = 0;
    Tessaron1->Prt_IsHorizontal = false;
    Tessaron1->Prt_PrinterFontSize = 0;
    Tessaron1->Prt_PageWidth = 0;
    Tessaron1->Prt_PageLines = 0;
    Tessaron1->Prt_BlankLinesForEnter = 0;
    Tessaron1->Prt_BlankLinesForEnd = 0;
    Transfer = new PanTransfer(this);
}

// The grid reads the query: unbind it before the queries go.
TfrmPan::~TfrmPan()
{
    DBGrid1->setModel(nullptr);
    delete DataSource1;
}

void TfrmPan::buildForm()
{
    setObjectName(QStringLiteral("frmPan"));
    setWindowTitle(Caption);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(13);
    setFont(font);
    resize(979, 714);
    if (screen()) {
        QRect r(QPoint(0, 0), size());
        r.moveCenter(screen()->availableGeometry().center());
        move(r.topLeft());
    }

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *top = new QWidget(central);
    top->setObjectName(QStringLiteral("Panel1"));
    top->setFixedHeight(84);
    top->setAutoFillBackground(true); // opaque: repaints inside it stop here

    // Created before the widgets that use it, so that it goes first: they
    // fall back to the application's style.
    auto *look = new KeptLook;
    look->setParent(this);

    auto *group1 = new QGroupBox(top);
    group1->setStyle(look);
    group1->setGeometry(16, 7, 250, 65);
    auto *label1 = new QLabel(BarcodeLabel, group1);
    label1->move(12, 24 + 3);
    Edit1 = new QLineEdit(group1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(63, 24, 172, 21);
    Edit1->installEventFilter(this);
    Edit1->setStyle(look);

    // Group box 2 is wide enough for a 20-character barcode and a 6-digit
    // count after the repeated prefixes; the buttons follow it.
    auto *group2 = new QGroupBox(top);
    group2->setObjectName(QStringLiteral("GroupBox2"));
    group2->setGeometry(272, 7, 290 + Widened, 65);
    group2->setStyle(look);
    auto *label2 = new QLabel(LastBarcode, group2);
    label2->move(16, 16);
    L = new QLabel(Placeholder, group2);
    L->setObjectName(QStringLiteral("L"));
    L->move(149, 16);
    auto *label3 = new QLabel(LastCount, group2);
    label3->move(16, 40);
    N = new QLabel(Placeholder, group2);
    N->setObjectName(QStringLiteral("N"));
    N->move(199, 40);
    // The value labels reach to the box's inner edge.
    for (QLabel *v : {L, N})
        v->resize(group2->width() - v->x() - 6, v->sizeHint().height());

    BitBtn1 = new QPushButton(resetIcon(), Reset, top);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(566 + Widened, 10, 95, 30);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), Exit, top);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(664 + Widened, 10, 95, 30);
    BitBtn3 = new QPushButton(aboutIcon(), About, top);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setGeometry(566 + Widened, 41, 193, 30);
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3})
        b->setFocusPolicy(Qt::TabFocus);

    ADOQuery1.setSQL(SelectAll);
    ADOQuery1.setPaged(true);
    DataSource1 = new QueryModel(&ADOQuery1, this);
    DBGrid1 = new DataGrid(DataSource1, central);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setItemDelegate(new GridDelegate(DBGrid1));
    DBGrid1->setVerticalScrollBar(new GridScrollBar(Qt::Vertical, DBGrid1));
    DBGrid1->verticalHeader()->setDefaultSectionSize(18);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->installEventFilter(this);
    connect(DataSource1, &QAbstractItemModel::modelReset, this, [this] {
        DBGrid1->setColumnWidth(0, 200);
        DBGrid1->setColumnWidth(1, 100);
    });

    layout->addWidget(top);
    layout->addWidget(DBGrid1, 1);
    setCentralWidget(central);

    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setFixedHeight(19);
    bar->setSizeGripEnabled(false);
    bar->setContentsMargins(0, 0, 0, 0);
    const QString texts[4] = {Caption, ClassCount + QLatin1Char('0'), TotalCount + QLatin1Char('0'), QString()};
    const int widths[4] = {200, 200, 200, 50};
    for (int i = 0; i < 4; ++i) {
        StatusPanels[i] = new QLabel(texts[i], bar);
        StatusPanels[i]->setFixedSize(widths[i], 15);
        StatusPanels[i]->setContentsMargins(0, 0, 0, 0);
        StatusPanels[i]->setAlignment(i < 3 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        StatusPanels[i]->setFrameShape(QFrame::Panel);
        StatusPanels[i]->setFrameShadow(QFrame::Sunken);
        // Opaque on the bar's own colour: a changed count repaints its panel
        // alone, not the bar and its other panels.
        StatusPanels[i]->setAutoFillBackground(true);
        bar->addWidget(StatusPanels[i]);
    }
    setStatusBar(bar);

    // The barcode box is first in tab order.
    setTabOrder(Edit1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, BitBtn3);
    setTabOrder(BitBtn3, DBGrid1);
    Edit1->setFocus();

    connect(BitBtn1, &QPushButton::clicked, this, ui::Guarded(this, &TfrmPan::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, ui::Guarded(this, &TfrmPan::BitBtn2Click));
    connect(BitBtn3, &QPushButton::clicked, this, ui::Guarded(this, &TfrmPan::BitBtn3Click));
}

void TfrmPan::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        Edit1->setFocus();
        ui::Guard([this] { FormShow(); });
    }
}

bool TfrmPan::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (watched == Edit1 && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter))
            ui::Guard([this] { Edit1KeyPress(QChar(13)); });
        if (watched == DBGrid1 && ke->key() == Qt::Key_Delete && (ke->modifiers() & Qt::ControlModifier)) {
            ui::Guard([this] { deleteGridRow(); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmPan::FormShow()
{
    OfferAccessConversion(this, core::DataDir() + QStringLiteral("database/database.mdb"));
    ADOConnection1.setConnectionString(ConnectionHead + core::DataDir() + ConnectionTail);
    ADOConnection1.Close();
    ADOConnection1.Open();
    L->clear();
    N->clear();
    recount();
}

void TfrmPan::recount()
{
    rereadTable();
    showCounts();
}

void TfrmPan::rereadTable()
{
    m_counts.stale = true;
    // Marked before anything is read: a write in between is seen by the
    // next scan, which then counts again.
    m_counts.mark = ADOConnection1.engine().changeMark();
    reopenGrid();
}

void TfrmPan::Edit1KeyPress(QChar key)
{
    if (key.unicode() != 13)
        return;
    const QString barcode = trimBlanks(Edit1->text());
    if (barcode.isEmpty())
        return;
    scan(barcode);
    showCounts();
    Edit1->clear();
    Edit1->setFocus();
}

// One scan, committed before anything shows it. The write lock is taken
// before the lookup, so that two programs scanning the same file never both
// raise from the same old count. While nothing but this window's scans has
// changed the table, the counts run on and the grid changes the one row;
// otherwise both are read again from the table.
void TfrmPan::scan(const QString &barcode)
{
    ADOConnection1.BeginTrans();
    bool known = false;
    bool trusted = false;
    int count = 1;
    QVariant changedRow;
    db::ChangeMark after;
    try {
        trusted = m_counts.trusted(ADOConnection1.engine().changeMark());
        ADOQuery2.Close();
        ADOQuery2.setSQL(SelectBarcode + sqltext::Quote(barcode, QLatin1Char('"')));
        ADOQuery2.Open();
        known = !ADOQuery2.IsEmpty();
        if (!known) {
            ADOQuery1.Append();
            ADOQuery1.FieldByName(BarcodeField).setValue(barcode);
            ADOQuery1.FieldByName(CountField).setValue(1);
            ADOQuery1.Post();
        } else {
            ADOQuery2.First();
            ADOQuery2.Edit();
            db::Field counted = ADOQuery2.FieldByName(CountField);
            // An emptied count starts again from 0.
            counted.setValue(counted.IsNull() ? 1 : counted.AsInteger() + 1);
            ADOQuery2.Post();
            count = ADOQuery2.FieldByName(CountField).AsInteger();
            changedRow = ADOQuery2.Bookmark();
        }
        if (trusted)
            after = ADOConnection1.engine().changeMark();
        ADOConnection1.CommitTrans();
    } catch (...) {
        ADOQuery1.Cancel();
        ADOQuery2.Cancel();
        ADOConnection1.RollbackTrans();
        m_counts.stale = true;
        if (!known)
            reopenGrid(); // the grid may show a row that was not kept
        throw;
    }
    L->setText(LastBarcode + barcode);
    N->setText(LastCount + QString::number(count));
    if (trusted) {
        m_counts.scanned(!known, after);
        if (known)
            DataSource1->rowChanged(ADOQuery1.ResyncRow(changedRow));
        else
            DataSource1->rowsAppended(1);
    } else {
        rereadTable();
    }
    // A new barcode leaves the grid on its new row, a repeated one on the first.
    DBGrid1->showRow(known ? 0 : ADOQuery1.RecordCount() - 1);
}

int TfrmPan::countOf(const QString &statement)
{
    ADOQuery2.Close();
    ADOQuery2.setSQL(statement);
    ADOQuery2.Open();
    if (ADOQuery2.IsEmpty())
        return 0;
    db::Field num = ADOQuery2.FieldByName(NumField);
    return num.IsNull() ? 0 : num.AsInteger();
}

void TfrmPan::showCounts()
{
    if (m_counts.stale) {
        m_counts.classes = countOf(ClassCountSql);
        m_counts.total = countOf(TotalCountSql);
        m_counts.stale = false;
    }
    StatusPanels[1]->setText(ClassCount + QString::number(m_counts.classes));
    StatusPanels[2]->setText(TotalCount + QString::number(m_counts.total));
}

void TfrmPan::reopenGrid()
{
    ADOQuery1.Close();
    try {
        if (ADOConnection1.Connected())
            ADOQuery1.Open();
    } catch (...) {
        DataSource1->refresh();
        throw;
    }
    DataSource1->refresh();
    DBGrid1->showRow(0);
}

void TfrmPan::BitBtn1Click()
{
    if (!ui::dialogs().Confirm(this, AskReset))
        return;
    // The table is known to be empty as of the mark taken with the deletion.
    ADOConnection1.BeginTrans();
    db::ChangeMark after;
    try {
        ADOConnection1.Execute(DeleteAll);
        after = ADOConnection1.engine().changeMark();
        ADOConnection1.CommitTrans();
    } catch (...) {
        ADOConnection1.RollbackTrans();
        throw;
    }
    m_counts.emptied(after);
    reopenGrid();
    StatusPanels[1]->setText(ClassCount + QLatin1Char('0'));
    StatusPanels[2]->setText(TotalCount + QLatin1Char('0'));
    ui::dialogs().Information(this, ResetDone);
    Edit1->setFocus();
    Edit1->selectAll();
}

void TfrmPan::BitBtn2Click()
{
    if (!ui::dialogs().Confirm(this, AskExit))
        return;
    close();
    QCoreApplication::quit();
}

void TfrmPan::BitBtn3Click()
{
    Tessaron1->Sys_ShowAbout();
}

// The grid's own deletion of its current row, after its confirmation.
void TfrmPan::deleteGridRow()
{
    const int current = DBGrid1->currentRow();
    if (current < 0 || !ADOQuery1.Active())
        return;
    if (!ui::dialogs().Confirm(this, AskDeleteRow))
        return;
    ADOQuery1.MoveTo(current);
    ADOQuery1.Delete();
    DataSource1->refresh();
}
