#include "app/Unit1.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <iterator>

#include "app/Accessibility.h"
#include "app/Unit2.h"
#include "app/core/AppInfo.h"
#include "cabrillo/Autosaver.h"
#include "cabrillo/core/TagSearch.h"
#include "log/core/QsoColumns.h"
#include "log/core/StationLists.h"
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

// The layout gives its faces in pixels, drawn for a desktop whose default font is 9 points:
// there each face shows at the pixel size given (a pixel being 3/4 of a point at 96 dots per
// inch). A desktop set to larger or smaller text scales every face by the same ratio, as it
// does the program's dialogs; sizes in points also follow the desktop's text scaling (its
// font resolution).
constexpr double kLayoutDesktopPoints = 9.0;

double DesktopFontScale() {
    const QFont desktop = QApplication::font();
    const double points =
        desktop.pointSizeF() > 0 ? desktop.pointSizeF() : desktop.pixelSize() * 0.75;
    return points / kLayoutDesktopPoints;
}

QFont LayoutFont(const char* family, int pixels, QFont::StyleHint hint = QFont::AnyStyle) {
    QFont font{QLatin1String(family)};
    if (hint == QFont::Monospace) {
        // Where the named face is missing, the fixed-pitch face of the system stands in, so
        // the columns of the log and of the score report still line up.
        font.setFamilies(
            {QLatin1String(family), QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    }
    font.setPointSizeF(pixels * 0.75 * DesktopFontScale());
    font.setStyleHint(hint);
    return font;
}

// The Tab key visits the controls in the given order.
void SetTabOrder(std::initializer_list<QWidget*> order) {
    for (auto next = std::next(order.begin()); next != order.end(); ++next) {
        QWidget::setTabOrder(*std::prev(next), *next);
    }
}

// Keeps a control's right and bottom edges at the distances from its tab's edges that they
// had as laid out. A control held on both sides grows with the tab (at least 20 pixels are
// left of it); one held only on the right or the bottom moves with that edge.
class Anchor : public QObject {
  public:
    enum Edges { Right = 1, Bottom = 2, Grow = 4 };

    Anchor(QWidget* anchored, QWidget* container, int edges)
        : QObject(anchored),
          anchored_(anchored),
          laidOut_(anchored->geometry()),
          laidOutIn_(container->size()),
          edges_(edges) {
        container->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            const QSize grown = static_cast<QWidget*>(watched)->size() - laidOutIn_;
            const int dx = edges_ & Right ? grown.width() : 0;
            const int dy = edges_ & Bottom ? grown.height() : 0;
            if (edges_ & Grow) {
                anchored_->resize(std::max(20, laidOut_.width() + dx),
                                  std::max(20, laidOut_.height() + dy));
            } else {
                anchored_->move(laidOut_.topLeft() + QPoint(dx, dy));
            }
        }
        return false;
    }

  private:
    QWidget* anchored_;
    QRect laidOut_;
    QSize laidOutIn_;
    int edges_;
};

// A desktop font larger than the layout was drawn for enlarges the layout with the faces, so
// that every caption still fits its control and no label runs into the control below it.
// The labels and check boxes were already sized to their captions.
void ScaleLayout(TForm1& form, double scale) {
    const auto scaled = [scale](int pixels) { return static_cast<int>(pixels * scale + 0.5); };
    for (QWidget* sheet : {form.TabSheet1, form.TabSheet2, form.TabSheet3, form.TabSheet4}) {
        sheet->resize(scaled(sheet->width()), scaled(sheet->height()));
    }
    for (QWidget* container :
         {form.TabSheet1, form.TabSheet2, form.TabSheet4, static_cast<QWidget*>(form.Panel1),
          static_cast<QWidget*>(form.GroupBox1)}) {
        for (QWidget* control : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect laidOut = control->geometry();
            control->move(scaled(laidOut.x()), scaled(laidOut.y()));
            if (!qobject_cast<QLabel*>(control) && !qobject_cast<QCheckBox*>(control)) {
                control->resize(scaled(laidOut.width()), scaled(laidOut.height()));
            }
        }
    }
    for (int column = 0; column < kGridColumns; ++column) {
        form.SG1->setColumnWidth(column, scaled(form.SG1->columnWidth(column)));
        form.HeaderControl1->resizeSection(column,
                                           scaled(form.HeaderControl1->sectionSize(column)));
    }
    for (QLabel* panel : form.StatusBar1->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (panel->objectName() == QLatin1String("Notice")) {
            continue;  // takes the width the panels leave
        }
        panel->setFixedWidth(scaled(panel->minimumWidth()));
    }
}

// The label's face may be wider than the layout was drawn for: the edit and the mode caption
// keep their places unless the label would run into them.
void KeepRstRowApart(TForm1& form, double scale) {
    const QLabel* label = form.findChild<QLabel*>(QStringLiteral("RSTLabelx"));
    const int gap = static_cast<int>(5 * scale + 0.5);
    const int shift = std::max(0, label->geometry().right() + gap - form.RSTEdit->x());
    form.RSTEdit->move(form.RSTEdit->pos() + QPoint(shift, 0));
    form.ModeLabel->move(form.ModeLabel->pos() + QPoint(shift, 0));
}

// The grid (with the captions above it) and the score report take the room the window grows
// by; the controls beside the grid keep their distance from the tab's right edge, so they stay
// beside it, and the picker stays beside the report. The station data keeps its layout.
void AnchorToTabEdges(TForm1& form) {
    new Anchor(form.HeaderControl1, form.TabSheet2, Anchor::Right | Anchor::Grow);
    new Anchor(form.SG1, form.TabSheet2, Anchor::Right | Anchor::Bottom | Anchor::Grow);
    for (QWidget* beside : std::initializer_list<QWidget*>{
             form.Panel1, form.findChild<QLabel*>(QStringLiteral("RSTLabelx")), form.RSTEdit,
             form.ModeLabel, form.GroupBox1}) {
        new Anchor(beside, form.TabSheet2, Anchor::Right);
    }
    new Anchor(form.ResultMemo, form.TabSheet4, Anchor::Right | Anchor::Bottom | Anchor::Grow);
    new Anchor(form.DateTimePicker, form.TabSheet4, Anchor::Right);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QLatin1String(kMainWindowCaption));
    setFont(LayoutFont("MS Sans Serif", 11, QFont::SansSerif));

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
    const double layoutScale = std::max(1.0, DesktopFontScale());
    if (layoutScale > 1.0) {
        ScaleLayout(*this, layoutScale);
    }
    KeepRstRowApart(*this, layoutScale);
    AnchorToTabEdges(*this);
    NameControlsForScreenReaders(*this);

    Timer1 = Named(new QTimer(this), "Timer1");
    Timer1->setInterval(1000);

    // Wide enough for the controls of every tab, whatever the tab frame takes.
    for (QWidget* sheet : {TabSheet1, TabSheet2, TabSheet4}) {
        sheet->setMinimumWidth(sheet->childrenRect().right() + 3);
    }

    // The laid-out size is the smallest; the window opens centred on the screen it starts on.
    // The status bar is in the client area.
    resize(static_cast<int>(635 * layoutScale),
           static_cast<int>(370 * layoutScale) + menuBar()->sizeHint().height());
    setMinimumSize(size().expandedTo(minimumSizeHint()));
    resize(minimumSize());
    const QRect screenArea = screen()->availableGeometry();
    move(QPoint(std::max(screenArea.left(), screenArea.center().x() - width() / 2),
                std::max(screenArea.top(), screenArea.center().y() - height() / 2)));

    BackupFile = std::make_unique<Backup>(kBackupFileName);
    connectStation();
    RunReportingErrors([this] { FormCreate(); });

    Form2 = new TForm2(this);
    Form2->setWindowFlag(Qt::Window);
    Form2->hide();

    connectHandlers();
    connectWindowKeys();
    connectQsoDates();
    connectDupes();
    connectEdit();
    connectAutosave();
    Timer1->start();
}

TForm1::~TForm1() {
    // The grid views Log, a member that goes before the base class deletes the child widgets.
    History.onChange = nullptr;
    delete SG1;
}

void TForm1::buildMenu() {
    // Each caption carries its mnemonic ("&" before the letter that Alt opens or picks); the
    // shortcut shows beside the caption.
    File1 = Named(menuBar()->addMenu(QStringLiteral("&File")), "File1");
    mnNew = Named(File1->addAction(QStringLiteral("&New")), "mnNew");
    Open1 = Named(File1->addAction(QStringLiteral("&Open...")), "Open1");
    Named(File1->addSeparator(), "N1");
    Save1 = Named(File1->addAction(QStringLiteral("Save &As...")), "Save1");
    ExportAdif1 = Named(File1->addAction(QStringLiteral("&Export ADIF...")), "ExportAdif1");
    Named(File1->addSeparator(), "N2");
    Exit1 = Named(File1->addAction(QStringLiteral("E&xit")), "Exit1");
    mnNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    Open1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Save1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Exit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    buildEditMenu();

    Setup1 = Named(menuBar()->addMenu(QStringLiteral("&Setup")), "Setup1");
    Realtime1 = Named(new CheckMenuItem(QStringLiteral("&Realtime"), false, this), "Realtime1");
    Autosave1 = Named(new CheckMenuItem(QStringLiteral("&Autosave"), true, this), "Autosave1");
    UTC1 = Named(new CheckMenuItem(QStringLiteral("&UTC"), true, this), "UTC1");
    Setup1->addAction(Realtime1);
    Setup1->addAction(Autosave1);
    Setup1->addAction(UTC1);

    Check1 = Named(menuBar()->addMenu(QStringLiteral("&Check ")), "Check1");
    CheckLog1 = Named(Check1->addAction(QStringLiteral("Check &Log...")), "CheckLog1");
    CheckLog1->setShortcut(QKeySequence(Qt::Key_F7));

    Help1 = Named(menuBar()->addMenu(QStringLiteral("&Help")), "Help1");
    Named(Help1->addSeparator(), "N3");
    About1 = Named(Help1->addAction(QStringLiteral("&About...")), "About1");
    About1->setShortcut(QKeySequence(Qt::Key_F1));
}

void TForm1::buildDataInputTab() {
    QWidget* tab = TabSheet1;
    AddLabel(tab, "Label1", "Callsign", 5, 10);
    CallsignEdit = AddEdit(tab, "CallsignEdit", {5, 23, 197, 26}, true);
    QFont callFont = LayoutFont("Courier New", 16, QFont::Monospace);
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
    ContestComboBox->setFont(LayoutFont("Myriad Pro", 12, QFont::SansSerif));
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
    DateEdit->setFont(LayoutFont("MS Sans Serif", 13, QFont::SansSerif));
    DateEdit->setText("2017-09-23");

    // A header value comes back from the log whole up to this length, so the edits take no more.
    for (Edit* edit : {CallsignEdit, OperatorsEdit, NameEdit, AddressEdit1, AddressEdit2,
                       AddressEdit3, EmailEdit}) {
        edit->setMaxLength(static_cast<int>(kMaxTagValueChars));
    }
    ContestComboBox->lineEdit()->setMaxLength(static_cast<int>(kMaxTagValueChars));

    SetTabOrder({CallsignEdit, OperatorsEdit, NameEdit, AddressEdit1, AddressEdit2, AddressEdit3,
                 EmailEdit, SoapboxMemo, ContestComboBox, CategoryComboBox, MSGBox1, DateEdit});
}

void TForm1::buildLogInputTab() {
    QWidget* tab = TabSheet2;

    // The ten columns of the grid, and the QSO's own date, shown when one is needed.
    static const char* const kHeaders[QsoColumn::Count] = {
        "#", "F kHz", "Time", "RST", "TNr", "MSG", "Call Worked", "RST", "RNr", "RMSG", "Date"};
    static const int kHeaderWidths[kGridColumns] = {28, 40, 40, 40, 40, 40, 100, 40, 40, 45};
    static const int kColumnWidths[kGridColumns] = {25, 39, 39, 39, 39, 39, 99, 39, 39, 40};

    auto* headerModel = new QStandardItemModel(0, QsoColumn::Count, this);
    for (int column = 0; column < QsoColumn::Count; ++column) {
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
    HeaderControl1->setSectionHidden(QsoColumn::Date, true);
    HeaderControl1->setGeometry(0, 0, 473, 20);

    SG1 = Named(new StringGrid(kGridColumns, 1, tab), "SG1");
    SG1->view(Log);
    SG1->setGeometry(0, kGridTop, 473, 306);
    SG1->setFont(LayoutFont("Arial", 13, QFont::SansSerif));
    // A desktop set to larger text gets rows tall enough for it.
    SG1->verticalHeader()->setDefaultSectionSize(std::max(20, SG1->fontMetrics().height() + 4));
    QStringList captions;
    for (int column = 0; column < QsoColumn::Count; ++column) {
        if (column < kGridColumns) {
            SG1->setColumnWidth(column, kColumnWidths[column]);
        }
        captions << QLatin1String(kHeaders[column]);
    }
    SG1->setColumnCaptions(captions);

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
        button->setFocusPolicy(Qt::StrongFocus);  // Space presses the one with the focus
        bands->addButton(button);
    }
    BandSP1->setChecked(true);
    // Alt with the band's first digit presses its button from anywhere on the tab.
    BandSP1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_8));
    BandSB2->setShortcut(QKeySequence(Qt::ALT | Qt::Key_4));
    BandSP1->setToolTip(QStringLiteral("80 m band (Alt+8)"));
    BandSB2->setToolTip(QStringLiteral("40 m band (Alt+4)"));

    AUCB = Named(new QCheckBox(QStringLiteral("AutoUpdate"), Panel1), "AUCB");
    AUCB->setGeometry(18, 67, 81, 17);
    FLCB = Named(new QCheckBox(QStringLiteral("FastLogging"), Panel1), "FLCB");
    FLCB->setGeometry(17, 88, 84, 17);
    CBLogon = Named(new QCheckBox(QStringLiteral("Logging Window"), Panel1), "CBLogon");
    CBLogon->setGeometry(16, 112, 113, 17);
    for (QCheckBox* box : {AUCB, FLCB, CBLogon}) {
        box->adjustSize();
    }

    AddLabel(tab, "RSTLabelx", "Default RST", 481, 163);
    RSTEdit = AddEdit(tab, "RSTEdit", {544, 160, 33, 21});
    RSTEdit->setText("599");
    ModeLabel = AddLabel(tab, "ModeLabel", "Mode", 585, 163);

    GroupBox1 = Named(new QGroupBox(QStringLiteral("Logging Window"), tab), "GroupBox1");
    GroupBox1->setGeometry(474, 200, 153, 105);
    GroupBox1->hide();
    CallEdit = AddEdit(GroupBox1, "CallEdit", {8, 24, 73, 21}, true);
    MsgEdit = AddEdit(GroupBox1, "MsgEdit", {88, 24, 57, 21}, true);
    // A switch that reads like a label: the keyboard reaches it and a screen reader announces
    // a toggle, checked in real time.
    Label13 = Named(new QToolButton(GroupBox1), "Label13");
    Label13->setText(QStringLiteral("Manual Time"));
    Label13->setCheckable(true);
    Label13->setAutoRaise(true);
    Label13->setFocusPolicy(Qt::TabFocus);
    Label13->setGeometry(5, 50, Label13->sizeHint().width(), 21);
    TimeEdit = AddEdit(GroupBox1, "TimeEdit", {8, 72, 33, 21});
    TimeEdit->setText("0000");

    SetTabOrder({SG1, RSTEdit, BandSP1, BandSB2, AUCB, FLCB, CBLogon, CallEdit, MsgEdit, TimeEdit,
                 Label13});
}

void TForm1::buildCabrilloTab() {
    CabrilloListBox = Named(new LineListBox(TabSheet3), "CabrilloListBox");
    CabrilloListBox->setFont(LayoutFont("Courier New", 11, QFont::Monospace));
    auto* fill = new QVBoxLayout(TabSheet3);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(CabrilloListBox);
}

void TForm1::buildScoreTab() {
    ResultMemo = Named(new Memo(TabSheet4), "ResultMemo");
    ResultMemo->setGeometry(2, 0, 241, 312);
    ResultMemo->setFont(LayoutFont("Consolas", 13, QFont::Monospace));

    // Today, in the clock's time zone: real-time mode copies this date into every QSO.
    DateTimePicker = Named(new QDateEdit(ClockNow().date(), TabSheet4), "DateTimePicker");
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
    connect(ExportAdif1, &QAction::triggered, this, guarded(&TForm1::ExportAdif1Click));
    connect(Exit1, &QAction::triggered, this, guarded(&TForm1::Exit1Click));
    connect(About1, &QAction::triggered, this, guarded(&TForm1::About1Click));
    connect(CheckLog1, &QAction::triggered, this, guarded(&TForm1::CheckLog1Click));
    Realtime1->onClick = guarded(&TForm1::Realtime1Click);
    Autosave1->onClick = guarded(&TForm1::Autosave1Click);
    UTC1->onClick = guarded(&TForm1::UTC1Click);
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
    TimeEdit->onKeyPress = guardedKey(&TForm1::TimeEditKeyPress);
    connect(Label13, &QToolButton::clicked, this, guarded(&TForm1::Label13Click));
}

void TForm1::FormCreate() {
    ContestComboBox->setItemIndex(0);
    CategoryComboBox->setItemIndex(0);
    for (int row = 0; row <= 4; ++row) {
        SG1->cells().setCell(0, row, IntToStr(row + 1));
    }
    // The contest shown counts as picked: its mode, default RST, proposed file name and
    // multiplier table are there from the start, so a log typed at once is written and scored
    // as that contest's; a backup's load then sets its own.
    ContestComboBoxChange();
    restoreBackup();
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

void TForm1::closeEvent(QCloseEvent* event) {
    const bool closes = closingFromOutside_ ? FormCloseQuery() : closeByOperator();
    if (closes) {
        Form2->hide();
        if (BackupNoticeBox) {
            BackupNoticeBox->hide();
        }
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace lumivex
