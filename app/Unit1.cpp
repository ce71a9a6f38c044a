#include "app/Unit1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>
#include <initializer_list>
#include <iterator>

#include "app/AppInfo.h"
#include "app/Unit2.h"
#include "app/core/StationLists.h"
#include "cabrillo/Autosaver.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/ErrorReporter.h"
#include "platform/LineList.h"
#include "platform/MaskEdit.h"
#include "platform/Memo.h"
#include "platform/MenuItem.h"
#include "platform/StatusBar.h"
#include "platform/StringGrid.h"
#include "platform/core/IntConversion.h"

namespace lumivex {

namespace {

constexpr int kGridColumns = 10;
constexpr int kGridTop = 17;

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel* AddLabel(QWidget* parent, const char* name, const char* caption, int left, int top) {
    auto* label = Named(new QLabel(QString::fromUtf8(caption), parent), name);
    label->move(left, top);
    label->adjustSize();
    return label;
}

Edit* AddEdit(QWidget* parent, const char* name, QRect geometry, bool upperCase = false) {
    auto* edit = Named(new Edit(parent), name);
    edit->setGeometry(geometry);
    edit->setUpperCase(upperCase);
    return edit;
}

QFont PixelFont(const char* family, int pixels, QFont::StyleHint hint = QFont::AnyStyle) {
    QFont font{QLatin1String(family)};
    if (hint == QFont::Monospace) {
        // Where the named face is missing, the fixed-pitch face of the system stands in, so
        // the columns of the log and of the score report still line up.
        font.setFamilies(
            {QLatin1String(family), QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    }
    font.setPixelSize(pixels);
    font.setStyleHint(hint);
    return font;
}

// The Tab key visits the controls in the given order.
void SetTabOrder(std::initializer_list<QWidget*> order) {
    for (auto next = std::next(order.begin()); next != order.end(); ++next) {
        QWidget::setTabOrder(*std::prev(next), *next);
    }
}

// Keeps the grid's bottom edge at the same distance from its tab's bottom edge.
class BottomAnchor : public QObject {
  public:
    BottomAnchor(QWidget* anchored, QWidget* container)
        : QObject(anchored),
          anchored_(anchored),
          margin_(container->height() - anchored->geometry().bottom()) {
        container->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            auto* container = static_cast<QWidget*>(watched);
            QRect geometry = anchored_->geometry();
            geometry.setBottom(std::max(geometry.top() + 20, container->height() - margin_));
            anchored_->setGeometry(geometry);
        }
        return false;
    }

  private:
    QWidget* anchored_;
    int margin_;
};

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QLatin1String(kMainWindowCaption));
    setFont(PixelFont("MS Sans Serif", 11, QFont::SansSerif));

    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    setCentralWidget(PageControl1);
    TabSheet1 = Named(new QWidget, "TabSheet1");
    TabSheet2 = Named(new QWidget, "TabSheet2");
    TabSheet3 = Named(new QWidget, "TabSheet3");
    TabSheet4 = Named(new QWidget, "TabSheet4");
    for (QWidget* sheet : {TabSheet1, TabSheet2, TabSheet3, TabSheet4}) {
        sheet->resize(627, 342);  // the page area of the laid-out window
    }
    PageControl1->addTab(TabSheet1, QStringLiteral("Data input"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Log input"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Cabrillo log"));
    PageControl1->addTab(TabSheet4, QStringLiteral("Score"));

    StatusBar1 = Named(new PanelStatusBar({50, 100, 50, 50}, this), "StatusBar1");
    setStatusBar(StatusBar1);

    buildMenu();
    buildDataInputTab();
    buildLogInputTab();
    buildCabrilloTab();
    buildScoreTab();

    Timer1 = Named(new QTimer(this), "Timer1");
    Timer1->setInterval(1000);

    // Wide enough for the controls of every tab, whatever the tab frame takes.
    for (QWidget* sheet : {TabSheet1, TabSheet2, TabSheet4}) {
        sheet->setMinimumWidth(sheet->childrenRect().right() + 3);
    }

    move(191, 4);
    resize(635, 370 + menuBar()->sizeHint().height());  // the status bar is in the client area

    RunReportingErrors([this] { FormCreate(); });

    Form2 = new TForm2(this);
    Form2->setWindowFlag(Qt::Window);
    Form2->hide();

    connectHandlers();
    connectAutosave();
    Timer1->start();
}

TForm1::~TForm1() = default;

void TForm1::buildMenu() {
    File1 = Named(menuBar()->addMenu(QStringLiteral("File")), "File1");
    mnNew = Named(File1->addAction(QStringLiteral("New")), "mnNew");
    Open1 = Named(File1->addAction(QStringLiteral("Open...")), "Open1");
    Named(File1->addSeparator(), "N1");
    Save1 = Named(File1->addAction(QStringLiteral("Save As...")), "Save1");
    Named(File1->addSeparator(), "N2");
    Exit1 = Named(File1->addAction(QStringLiteral("Exit")), "Exit1");

    Setup1 = Named(menuBar()->addMenu(QStringLiteral("Setup")), "Setup1");
    Realtime1 = Named(new CheckMenuItem(QStringLiteral("Realtime"), false, this), "Realtime1");
    Autosave1 = Named(new CheckMenuItem(QStringLiteral("Autosave"), true, this), "Autosave1");
    Setup1->addAction(Realtime1);
    Setup1->addAction(Autosave1);

    Check1 = Named(menuBar()->addMenu(QStringLiteral("Check ")), "Check1");
    Check1->setEnabled(false);

    Help1 = Named(menuBar()->addMenu(QStringLiteral("Help")), "Help1");
    Named(Help1->addSeparator(), "N3");
    About1 = Named(Help1->addAction(QStringLiteral("About...")), "About1");
}

void TForm1::buildDataInputTab() {
    QWidget* tab = TabSheet1;
    AddLabel(tab, "Label1", "Callsign", 5, 10);
    CallsignEdit = AddEdit(tab, "CallsignEdit", {5, 23, 197, 26}, true);
    QFont callFont = PixelFont("Courier New", 16, QFont::Monospace);
    callFont.setBold(true);
    CallsignEdit->setFont(callFont);

    AddLabel(tab, "Label6", "Operators", 243, 8);
    OperatorsEdit = AddEdit(tab, "OperatorsEdit", {242, 23, 121, 21}, true);
    AddLabel(tab, "Label7", "Name", 243, 56);
    NameEdit = AddEdit(tab, "NameEdit", {242, 71, 121, 21});
    AddLabel(tab, "Label8", "Address", 245, 104);
    AddressEdit1 = AddEdit(tab, "AddressEdit1", {242, 119, 121, 21});
    AddressEdit2 = AddEdit(tab, "AddressEdit2", {242, 143, 121, 21});
    AddressEdit3 = AddEdit(tab, "AddressEdit3", {242, 167, 121, 21});
    AddLabel(tab, "Label9", "E-mail", 244, 192);
    EmailEdit = AddEdit(tab, "EmailEdit", {242, 207, 121, 21});

    AddLabel(tab, "Label12", "Soapbox", 376, 8);
    SoapboxMemo = Named(new Memo(tab), "SoapboxMemo");
    SoapboxMemo->setGeometry(376, 22, 257, 107);

    AddLabel(tab, "Label2", "Contest", 4, 58);
    ContestComboBox = Named(new ComboBox(ComboBox::Style::Editable, tab), "ContestComboBox");
    ContestComboBox->setGeometry(3, 71, 231, 22);
    ContestComboBox->setMaxVisibleItems(12);
    ContestComboBox->setFont(PixelFont("Myriad Pro", 12, QFont::SansSerif));
    ContestComboBox->setItems(ContestItems());

    AddLabel(tab, "Label3", "Category", 4, 99);
    CategoryComboBox = Named(new ComboBox(ComboBox::Style::DropDownList, tab), "CategoryComboBox");
    CategoryComboBox->setGeometry(3, 111, 199, 21);
    CategoryComboBox->setItems(CategoryItems());

    AddLabel(tab, "Label5", "Mult", 7, 143);
    MSGBox1 = Named(new ComboBox(ComboBox::Style::Editable, tab), "MSGBox1");
    MSGBox1->setGeometry(3, 155, 199, 21);
    MSGBox1->setMaxVisibleItems(12);
    MSGBox1->setItems(RegionItems());

    AddLabel(tab, "Label4", "Date ", 4, 191);
    DateEdit = Named(new DateMaskEdit(tab), "DateEdit");
    DateEdit->setGeometry(3, 207, 87, 24);
    DateEdit->setFont(PixelFont("MS Sans Serif", 13, QFont::SansSerif));
    DateEdit->setText("2017-09-23");

    SetTabOrder({CallsignEdit, OperatorsEdit, NameEdit, AddressEdit1, AddressEdit2, AddressEdit3,
                 EmailEdit, SoapboxMemo, ContestComboBox, CategoryComboBox, MSGBox1, DateEdit});
}

void TForm1::buildLogInputTab() {
    QWidget* tab = TabSheet2;

    static const char* const kHeaders[kGridColumns] = {"#",   "F kHz",       "Time", "RST", "TNr",
                                                       "MSG", "Call Worked", "RST",  "RNr", "RMSG"};
    static const int kHeaderWidths[kGridColumns] = {28, 40, 40, 40, 40, 40, 100, 40, 40, 45};
    static const int kColumnWidths[kGridColumns] = {25, 39, 39, 39, 39, 39, 99, 39, 39, 40};

    auto* headerModel = new QStandardItemModel(0, kGridColumns, this);
    for (int column = 0; column < kGridColumns; ++column) {
        headerModel->setHorizontalHeaderItem(column,
                                             new QStandardItem(QLatin1String(kHeaders[column])));
    }
    HeaderControl1 = Named(new QHeaderView(Qt::Horizontal, tab), "HeaderControl1");
    HeaderControl1->setModel(headerModel);
    HeaderControl1->setSectionsMovable(false);
    HeaderControl1->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int column = 0; column < kGridColumns; ++column) {
        HeaderControl1->resizeSection(column, kHeaderWidths[column]);
    }
    HeaderControl1->setGeometry(0, 0, 473, 20);

    SG1 = Named(new StringGrid(kGridColumns, 1, tab), "SG1");
    SG1->setGeometry(0, kGridTop, 473, 306);
    SG1->setFont(PixelFont("Arial", 13, QFont::SansSerif));
    SG1->verticalHeader()->setDefaultSectionSize(20);
    for (int column = 0; column < kGridColumns; ++column) {
        SG1->setColumnWidth(column, kColumnWidths[column]);
    }
    new BottomAnchor(SG1, tab);

    Panel1 = Named(new QFrame(tab), "Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(472, 0, 153, 145);
    AddLabel(Panel1, "Label10", "Band", 17, 15);
    BandSP1 = Named(new QToolButton(Panel1), "BandSP1");
    BandSP1->setText(QStringLiteral("80"));
    BandSP1->setGeometry(18, 32, 31, 22);
    BandSB2 = Named(new QToolButton(Panel1), "BandSB2");
    BandSB2->setText(QStringLiteral("40"));
    BandSB2->setGeometry(50, 32, 31, 22);
    auto* bands = new QButtonGroup(Panel1);
    bands->setExclusive(true);
    for (QToolButton* button : {BandSP1, BandSB2}) {
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        bands->addButton(button);
    }
    BandSP1->setChecked(true);

    AUCB = Named(new QCheckBox(QStringLiteral("AutoUpdate"), Panel1), "AUCB");
    AUCB->setGeometry(18, 67, 81, 17);
    FLCB = Named(new QCheckBox(QStringLiteral("FastLogging"), Panel1), "FLCB");
    FLCB->setGeometry(17, 88, 84, 17);
    CBLogon = Named(new QCheckBox(QStringLiteral("Logging Window"), Panel1), "CBLogon");
    CBLogon->setGeometry(16, 112, 113, 17);
    for (QCheckBox* box : {AUCB, FLCB, CBLogon}) {
        box->adjustSize();
    }

    // The label's font may be wider than the layout was drawn for: the edit and the mode
    // caption keep their places unless the label would run into them.
    QLabel* rstLabel = AddLabel(tab, "RSTLabelx", "Default RST", 481, 163);
    const int rstLeft = std::max(544, rstLabel->geometry().right() + 5);
    RSTEdit = AddEdit(tab, "RSTEdit", {rstLeft, 160, 33, 21});
    RSTEdit->setText("599");
    ModeLabel = AddLabel(tab, "ModeLabel", "Mode", rstLeft + 41, 163);

    GroupBox1 = Named(new QGroupBox(QStringLiteral("Logging Window"), tab), "GroupBox1");
    GroupBox1->setGeometry(474, 200, 153, 105);
    GroupBox1->hide();
    CallEdit = AddEdit(GroupBox1, "CallEdit", {8, 24, 73, 21}, true);
    MsgEdit = AddEdit(GroupBox1, "MsgEdit", {88, 24, 57, 21}, true);
    Label13 = AddLabel(GroupBox1, "Label13", "Manual Time", 8, 56);
    TimeEdit = AddEdit(GroupBox1, "TimeEdit", {8, 72, 33, 21});
    TimeEdit->setText("0000");
    TimeEdit->setFocusPolicy(Qt::ClickFocus);  // skipped by the Tab key

    SetTabOrder({SG1, RSTEdit, AUCB, FLCB, CBLogon, CallEdit, MsgEdit});
}

void TForm1::buildCabrilloTab() {
    CabrilloListBox = Named(new LineListBox(TabSheet3), "CabrilloListBox");
    CabrilloListBox->setFont(PixelFont("Courier New", 11, QFont::Monospace));
    auto* fill = new QVBoxLayout(TabSheet3);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(CabrilloListBox);
}

void TForm1::buildScoreTab() {
    ResultMemo = Named(new Memo(TabSheet4), "ResultMemo");
    ResultMemo->setGeometry(2, 0, 241, 312);
    ResultMemo->setFont(PixelFont("Consolas", 13, QFont::Monospace));

    DateTimePicker = Named(new QDateEdit(QDate(2017, 9, 22), TabSheet4), "DateTimePicker");
    DateTimePicker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DateTimePicker->setCalendarPopup(true);
    DateTimePicker->setGeometry(376, 8, 89, 21);
}

void TForm1::connectHandlers() {
    // Every handler runs under the default error handling: an error ends the handler, is
    // shown, and the program goes on.
    auto guarded = [this](void (TForm1::*handler)()) {
        return [this, handler] { RunReportingErrors([this, handler] { (this->*handler)(); }); };
    };
    auto guardedKey = [this]<typename Key>(void (TForm1::*handler)(Key&)) {
        return [this, handler](Key& key) {
            if (!RunReportingErrors([this, handler, &key] { (this->*handler)(key); })) {
                key = 0;  // an error ends the key's processing
            }
        };
    };

    connect(mnNew, &QAction::triggered, this, guarded(&TForm1::mnNewClick));
    connect(Open1, &QAction::triggered, this, guarded(&TForm1::Open1Click));
    connect(Save1, &QAction::triggered, this, guarded(&TForm1::Save1Click));
    connect(Exit1, &QAction::triggered, this, guarded(&TForm1::Exit1Click));
    connect(About1, &QAction::triggered, this, guarded(&TForm1::About1Click));
    Realtime1->onClick = guarded(&TForm1::Realtime1Click);
    Autosave1->onClick = guarded(&TForm1::Autosave1Click);
    connect(PageControl1, &QTabWidget::currentChanged, this, guarded(&TForm1::PageControl1Change));
    connect(Timer1, &QTimer::timeout, this, guarded(&TForm1::Timer1Timer));

    ContestComboBox->onChange = guarded(&TForm1::ContestComboBoxChange);
    CallsignEdit->onExit = guarded(&TForm1::CallsignEditExit);
    RSTEdit->onKeyPress = guardedKey(&TForm1::RSTEditKeyPress);

    SG1->onKeyPress = guardedKey(&TForm1::SG1KeyPress);
    SG1->onKeyDown = guardedKey(&TForm1::SG1KeyDown);
    connect(CBLogon, &QCheckBox::clicked, this, guarded(&TForm1::CBLogonClick));
    CallEdit->onKeyPress = guardedKey(&TForm1::CallEditKeyPress);
    MsgEdit->onKeyPress = guardedKey(&TForm1::MsgEditKeyPress);
    Label13->installEventFilter(this);
}

void TForm1::FormCreate() {
    ContestComboBox->setItemIndex(0);
    CategoryComboBox->setItemIndex(0);
    for (int row = 0; row <= 4; ++row) {
        SG1->cells().setCell(0, row, IntToStr(row + 1));
    }
    std::error_code error;
    if (std::filesystem::is_regular_file(kBackupFileName, error)) {
        LoadLog(kBackupFileName);
    }
}

void TForm1::Exit1Click() {
    close();
}

void TForm1::About1Click() {
    if (!Form2->isVisible()) {
        Form2->show();
    }
}

void TForm1::Autosave1Click() {
    Autosave1->setChecked(!Autosave1->isChecked());
    BackupAutosaver->setEnabled(Autosave1->isChecked());
}

void TForm1::PageControl1Change() {
    if (PageControl1->currentIndex() == 2) {
        BuildCabrilloLog();
    } else if (PageControl1->currentIndex() == 3) {
        ComputeScore();
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label13 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        RunReportingErrors([this] { Label13Click(); });
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery()) {
        Form2->hide();
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace lumivex
