#include "app/MainWindow.h"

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

#include "app/AboutBox.h"
#include "app/Accessibility.h"
#include "app/StationBinding.h"
#include "app/core/AppInfo.h"
#include "cabrillo/Autosaver.h"
#include "cabrillo/CabrilloTab.h"
#include "cabrillo/core/TagSearch.h"
#include "log/core/QsoColumns.h"
#include "log/core/QsoNumber.h"
#include "log/core/StationLists.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/ErrorReporter.h"
#include "platform/LayoutFont.h"
#include "platform/LineList.h"
#include "platform/MaskEdit.h"
#include "platform/Memo.h"
#include "platform/MenuItem.h"
#include "platform/StatusBar.h"
#include "platform/StringGrid.h"
#include "platform/core/IntConversion.h"
#include "scoring/ScoreTab.h"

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
void ScaleLayout(MainWindow& form, double scale) {
    const auto scaled = [scale](int pixels) { return static_cast<int>(pixels * scale + 0.5); };
    for (QWidget* sheet : {form.stationPage, form.logPage}) {
        sheet->resize(scaled(sheet->width()), scaled(sheet->height()));
    }
    for (QWidget* container :
         {form.stationPage, form.logPage, static_cast<QWidget*>(form.switchPanel),
          static_cast<QWidget*>(form.loggingPanel)}) {
        for (QWidget* control : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect laidOut = control->geometry();
            control->move(scaled(laidOut.x()), scaled(laidOut.y()));
            if (!qobject_cast<QLabel*>(control) && !qobject_cast<QCheckBox*>(control)) {
                control->resize(scaled(laidOut.width()), scaled(laidOut.height()));
            }
        }
    }
    for (int column = 0; column < kGridColumns; ++column) {
        form.qsoGrid->setColumnWidth(column, scaled(form.qsoGrid->columnWidth(column)));
        form.gridHeader->resizeSection(column, scaled(form.gridHeader->sectionSize(column)));
    }
    for (QLabel* panel : form.panelStatusBar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (panel->objectName() == QLatin1String("Notice")) {
            continue;  // takes the width the panels leave
        }
        panel->setFixedWidth(scaled(panel->minimumWidth()));
    }
}

// The label's face may be wider than the layout was drawn for: the edit and the mode caption
// keep their places unless the label would run into them.
void KeepRstRowApart(MainWindow& form, double scale) {
    const QLabel* label = form.findChild<QLabel*>(QStringLiteral("RSTLabelx"));
    const int gap = static_cast<int>(5 * scale + 0.5);
    const int shift = std::max(0, label->geometry().right() + gap - form.defaultRstEdit->x());
    form.defaultRstEdit->move(form.defaultRstEdit->pos() + QPoint(shift, 0));
    form.modeLabel->move(form.modeLabel->pos() + QPoint(shift, 0));
}

// The grid (with the captions above it) and the score report take the room the window grows
// by; the controls beside the grid keep their distance from the tab's right edge, so they stay
// beside it, and the picker stays beside the report. The station data keeps its layout.
void AnchorToTabEdges(MainWindow& form) {
    new Anchor(form.gridHeader, form.logPage, Anchor::Right | Anchor::Grow);
    new Anchor(form.qsoGrid, form.logPage, Anchor::Right | Anchor::Bottom | Anchor::Grow);
    for (QWidget* beside : std::initializer_list<QWidget*>{
             form.switchPanel, form.findChild<QLabel*>(QStringLiteral("RSTLabelx")),
             form.defaultRstEdit, form.modeLabel, form.loggingPanel}) {
        new Anchor(beside, form.logPage, Anchor::Right);
    }
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QLatin1String(kMainWindowCaption));
    setFont(LayoutFont("MS Sans Serif", 11, QFont::SansSerif));

    tabs = Named(new QTabWidget(this), "PageControl1");
    setCentralWidget(tabs);
    stationPage = Named(new QWidget, "TabSheet1");
    logPage = Named(new QWidget, "TabSheet2");
    for (QWidget* sheet : {stationPage, logPage}) {
        sheet->resize(627, 342);  // the page area of the laid-out window
    }
    tabs->addTab(stationPage, QStringLiteral("Data input"));
    tabs->addTab(logPage, QStringLiteral("Log input"));

    panelStatusBar = Named(new PanelStatusBar({50, 100, 50, 50}, this), "StatusBar1");
    setStatusBar(panelStatusBar);

    buildMenu();
    buildDataInputTab();
    buildLogInputTab();
    cabrilloTab_ = new CabrilloTab(session);
    scoreTab_ = new ScoreTab(session, clockNow().date());
    tabs->addTab(cabrilloTab_, QStringLiteral("Cabrillo log"));
    tabs->addTab(scoreTab_, QStringLiteral("Score"));
    const double layoutScale = std::max(1.0, DesktopFontScale());
    if (layoutScale > 1.0) {
        ScaleLayout(*this, layoutScale);
    }
    KeepRstRowApart(*this, layoutScale);
    AnchorToTabEdges(*this);
    NameControlsForScreenReaders(*this);

    clockTimer = Named(new QTimer(this), "Timer1");
    clockTimer->setInterval(1000);

    // Wide enough for the controls of every tab, whatever the tab frame takes.
    for (QWidget* sheet : {stationPage, logPage}) {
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

    connectStation();
    RunReportingErrors([this] { startUp(); });

    aboutBox = new AboutBox(this);
    aboutBox->setWindowFlag(Qt::Window);
    aboutBox->hide();

    connectHandlers();
    connectWindowKeys();
    connectQsoDates();
    connectDupes();
    connectEdit();
    connectAutosave();
    clockTimer->start();
}

MainWindow::~MainWindow() {
    // The grid and the station binding follow the session's document, a member that goes
    // before the base class deletes the child widgets.
    session.history().onChange = nullptr;
    delete qsoGrid;
    delete stationBinding_;
}

void MainWindow::buildMenu() {
    // Each caption carries its mnemonic ("&" before the letter that Alt opens or picks); the
    // shortcut shows beside the caption.
    fileMenu = Named(menuBar()->addMenu(QStringLiteral("&File")), "File1");
    newAction = Named(fileMenu->addAction(QStringLiteral("&New")), "mnNew");
    openAction = Named(fileMenu->addAction(QStringLiteral("&Open...")), "Open1");
    Named(fileMenu->addSeparator(), "N1");
    saveAsAction = Named(fileMenu->addAction(QStringLiteral("Save &As...")), "Save1");
    exportAdifAction = Named(fileMenu->addAction(QStringLiteral("&Export ADIF...")), "ExportAdif1");
    Named(fileMenu->addSeparator(), "N2");
    exitAction = Named(fileMenu->addAction(QStringLiteral("E&xit")), "Exit1");
    newAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    openAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    saveAsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    exitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    buildEditMenu();

    setupMenu = Named(menuBar()->addMenu(QStringLiteral("&Setup")), "Setup1");
    realtimeItem = Named(new CheckMenuItem(QStringLiteral("&Realtime"), false, this), "Realtime1");
    autosaveItem = Named(new CheckMenuItem(QStringLiteral("&Autosave"), true, this), "Autosave1");
    utcItem = Named(new CheckMenuItem(QStringLiteral("&UTC"), true, this), "UTC1");
    setupMenu->addAction(realtimeItem);
    setupMenu->addAction(autosaveItem);
    setupMenu->addAction(utcItem);

    checkMenu = Named(menuBar()->addMenu(QStringLiteral("&Check ")), "Check1");
    checkLogAction = Named(checkMenu->addAction(QStringLiteral("Check &Log...")), "CheckLog1");
    checkLogAction->setShortcut(QKeySequence(Qt::Key_F7));

    helpMenu = Named(menuBar()->addMenu(QStringLiteral("&Help")), "Help1");
    Named(helpMenu->addSeparator(), "N3");
    aboutAction = Named(helpMenu->addAction(QStringLiteral("&About...")), "About1");
    aboutAction->setShortcut(QKeySequence(Qt::Key_F1));
}

void MainWindow::buildDataInputTab() {
    QWidget* tab = stationPage;
    AddLabel(tab, "Label1", "Callsign", 5, 10);
    callsignEdit = AddEdit(tab, "CallsignEdit", {5, 23, 197, 26}, true);
    QFont callFont = LayoutFont("Courier New", 16, QFont::Monospace);
    callFont.setBold(true);
    callsignEdit->setFont(callFont);

    AddLabel(tab, "Label6", "Operators", 243, 8);
    operatorsEdit = AddEdit(tab, "OperatorsEdit", {242, 23, 121, 21}, true);
    AddLabel(tab, "Label7", "Name", 243, 56);
    nameEdit = AddEdit(tab, "NameEdit", {242, 71, 121, 21});
    AddLabel(tab, "Label8", "Address", 245, 104);
    addressEdit1 = AddEdit(tab, "AddressEdit1", {242, 119, 121, 21});
    addressEdit2 = AddEdit(tab, "AddressEdit2", {242, 143, 121, 21});
    addressEdit3 = AddEdit(tab, "AddressEdit3", {242, 167, 121, 21});
    AddLabel(tab, "Label9", "E-mail", 244, 192);
    emailEdit = AddEdit(tab, "EmailEdit", {242, 207, 121, 21});

    AddLabel(tab, "Label12", "Soapbox", 376, 8);
    soapboxMemo = Named(new Memo(tab), "SoapboxMemo");
    soapboxMemo->setGeometry(376, 22, 257, 107);

    AddLabel(tab, "Label2", "Contest", 4, 58);
    contestBox = Named(new ComboBox(ComboBox::Style::Editable, tab), "ContestComboBox");
    contestBox->setGeometry(3, 71, 231, 22);
    contestBox->setMaxVisibleItems(12);
    contestBox->setFont(LayoutFont("Myriad Pro", 12, QFont::SansSerif));
    contestBox->setItems(ContestItems());

    AddLabel(tab, "Label3", "Category", 4, 99);
    categoryBox = Named(new ComboBox(ComboBox::Style::DropDownList, tab), "CategoryComboBox");
    categoryBox->setGeometry(3, 111, 199, 21);
    categoryBox->setItems(CategoryItems());

    AddLabel(tab, "Label5", "Mult", 7, 143);
    ownRegionBox = Named(new ComboBox(ComboBox::Style::Editable, tab), "MSGBox1");
    ownRegionBox->setGeometry(3, 155, 199, 21);
    ownRegionBox->setMaxVisibleItems(12);
    ownRegionBox->setItems(RegionItems());

    AddLabel(tab, "Label4", "Date ", 4, 191);
    dateEdit = Named(new DateMaskEdit(tab), "DateEdit");
    dateEdit->setGeometry(3, 207, 87, 24);
    dateEdit->setFont(LayoutFont("MS Sans Serif", 13, QFont::SansSerif));

    // A header value comes back from the log whole up to this length, so the edits take no more.
    for (Edit* edit : {callsignEdit, operatorsEdit, nameEdit, addressEdit1, addressEdit2,
                       addressEdit3, emailEdit}) {
        edit->setMaxLength(static_cast<int>(kMaxTagValueChars));
    }
    contestBox->lineEdit()->setMaxLength(static_cast<int>(kMaxTagValueChars));

    SetTabOrder({callsignEdit, operatorsEdit, nameEdit, addressEdit1, addressEdit2, addressEdit3,
                 emailEdit, soapboxMemo, contestBox, categoryBox, ownRegionBox, dateEdit});
}

void MainWindow::buildLogInputTab() {
    QWidget* tab = logPage;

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
    gridHeader = Named(new QHeaderView(Qt::Horizontal, tab), "HeaderControl1");
    gridHeader->setModel(headerModel);
    gridHeader->setSectionsMovable(false);
    gridHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int column = 0; column < kGridColumns; ++column) {
        gridHeader->resizeSection(column, kHeaderWidths[column]);
    }
    gridHeader->setSectionHidden(QsoColumn::Date, true);
    gridHeader->setGeometry(0, 0, 473, 20);

    qsoGrid = Named(new StringGrid(kGridColumns, 1, tab), "SG1");
    qsoGrid->view(session.log());
    qsoGrid->setGeometry(0, kGridTop, 473, 306);
    qsoGrid->setFont(LayoutFont("Arial", 13, QFont::SansSerif));
    // A desktop set to larger text gets rows tall enough for it.
    qsoGrid->verticalHeader()->setDefaultSectionSize(
        std::max(20, qsoGrid->fontMetrics().height() + 4));
    QStringList captions;
    for (int column = 0; column < QsoColumn::Count; ++column) {
        if (column < kGridColumns) {
            qsoGrid->setColumnWidth(column, kColumnWidths[column]);
        }
        captions << QLatin1String(kHeaders[column]);
    }
    qsoGrid->setColumnCaptions(captions);

    switchPanel = Named(new QFrame(tab), "Panel1");
    switchPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    switchPanel->setGeometry(472, 0, 153, 145);
    AddLabel(switchPanel, "Label10", "Band", 17, 15);
    band80Button = Named(new QToolButton(switchPanel), "BandSP1");
    band80Button->setText(QStringLiteral("80"));
    band80Button->setGeometry(18, 32, 31, 22);
    band40Button = Named(new QToolButton(switchPanel), "BandSB2");
    band40Button->setText(QStringLiteral("40"));
    band40Button->setGeometry(50, 32, 31, 22);
    auto* bands = new QButtonGroup(switchPanel);
    bands->setExclusive(true);
    for (QToolButton* button : {band80Button, band40Button}) {
        button->setCheckable(true);
        button->setFocusPolicy(Qt::StrongFocus);  // Space presses the one with the focus
        bands->addButton(button);
    }
    band80Button->setChecked(true);
    // Alt with the band's first digit presses its button from anywhere on the tab.
    band80Button->setShortcut(QKeySequence(Qt::ALT | Qt::Key_8));
    band40Button->setShortcut(QKeySequence(Qt::ALT | Qt::Key_4));
    band80Button->setToolTip(QStringLiteral("80 m band (Alt+8)"));
    band40Button->setToolTip(QStringLiteral("40 m band (Alt+4)"));

    autoUpdateBox = Named(new QCheckBox(QStringLiteral("AutoUpdate"), switchPanel), "AUCB");
    autoUpdateBox->setGeometry(18, 67, 81, 17);
    fastLoggingBox = Named(new QCheckBox(QStringLiteral("FastLogging"), switchPanel), "FLCB");
    fastLoggingBox->setGeometry(17, 88, 84, 17);
    loggingWindowBox =
        Named(new QCheckBox(QStringLiteral("Logging Window"), switchPanel), "CBLogon");
    loggingWindowBox->setGeometry(16, 112, 113, 17);
    for (QCheckBox* box : {autoUpdateBox, fastLoggingBox, loggingWindowBox}) {
        box->adjustSize();
    }

    AddLabel(tab, "RSTLabelx", "Default RST", 481, 163);
    defaultRstEdit = AddEdit(tab, "RSTEdit", {544, 160, 33, 21});
    defaultRstEdit->setText("599");
    modeLabel = AddLabel(tab, "ModeLabel", "Mode", 585, 163);

    loggingPanel = Named(new QGroupBox(QStringLiteral("Logging Window"), tab), "GroupBox1");
    loggingPanel->setGeometry(474, 200, 153, 105);
    loggingPanel->hide();
    callEdit = AddEdit(loggingPanel, "CallEdit", {8, 24, 73, 21}, true);
    exchangeEdit = AddEdit(loggingPanel, "MsgEdit", {88, 24, 57, 21}, true);
    // A switch that reads like a label: the keyboard reaches it and a screen reader announces
    // a toggle, checked in real time.
    timeModeSwitch = Named(new QToolButton(loggingPanel), "Label13");
    timeModeSwitch->setText(QStringLiteral("Manual Time"));
    timeModeSwitch->setCheckable(true);
    timeModeSwitch->setAutoRaise(true);
    timeModeSwitch->setFocusPolicy(Qt::TabFocus);
    timeModeSwitch->setGeometry(5, 50, timeModeSwitch->sizeHint().width(), 21);
    timeEdit = AddEdit(loggingPanel, "TimeEdit", {8, 72, 33, 21});
    timeEdit->setText("0000");

    SetTabOrder({qsoGrid, defaultRstEdit, band80Button, band40Button, autoUpdateBox, fastLoggingBox,
                 loggingWindowBox, callEdit, exchangeEdit, timeEdit, timeModeSwitch});
}

void MainWindow::connectHandlers() {
    // Every handler runs under the default error handling: an error ends the handler, is
    // shown, and the program goes on.
    auto guarded = [this](void (MainWindow::*handler)()) {
        return [this, handler] { RunReportingErrors([this, handler] { (this->*handler)(); }); };
    };
    auto guardedKey = [this]<typename Key>(void (MainWindow::*handler)(Key&)) {
        return [this, handler](Key& key) {
            if (!RunReportingErrors([this, handler, &key] { (this->*handler)(key); })) {
                key = 0;  // an error ends the key's processing
            }
        };
    };

    connect(newAction, &QAction::triggered, this, guarded(&MainWindow::newChosen));
    connect(openAction, &QAction::triggered, this, guarded(&MainWindow::openChosen));
    connect(saveAsAction, &QAction::triggered, this, guarded(&MainWindow::saveAsChosen));
    connect(exportAdifAction, &QAction::triggered, this, guarded(&MainWindow::exportAdifChosen));
    connect(exitAction, &QAction::triggered, this, guarded(&MainWindow::exitChosen));
    connect(aboutAction, &QAction::triggered, this, guarded(&MainWindow::aboutChosen));
    connect(checkLogAction, &QAction::triggered, this, guarded(&MainWindow::checkLogChosen));
    realtimeItem->onClick = guarded(&MainWindow::realtimeChosen);
    autosaveItem->onClick = guarded(&MainWindow::autosaveChosen);
    utcItem->onClick = guarded(&MainWindow::utcChosen);
    connect(tabs, &QTabWidget::currentChanged, this, guarded(&MainWindow::tabChanged));
    connect(clockTimer, &QTimer::timeout, this, guarded(&MainWindow::clockTick));

    contestBox->onChange = guarded(&MainWindow::contestPicked);
    callsignEdit->onExit = guarded(&MainWindow::callsignLeft);
    defaultRstEdit->onKeyPress = guardedKey(&MainWindow::defaultRstKeyPress);

    qsoGrid->onKeyPress = guardedKey(&MainWindow::gridKeyPress);
    qsoGrid->onKeyDown = guardedKey(&MainWindow::gridKeyDown);
    connect(loggingWindowBox, &QCheckBox::clicked, this,
            guarded(&MainWindow::loggingWindowBoxClicked));
    callEdit->onKeyPress = guardedKey(&MainWindow::callEditKeyPress);
    exchangeEdit->onKeyPress = guardedKey(&MainWindow::exchangeEditKeyPress);
    timeEdit->onKeyPress = guardedKey(&MainWindow::timeEditKeyPress);
    connect(timeModeSwitch, &QToolButton::clicked, this,
            guarded(&MainWindow::timeModeSwitchClicked));
}

void MainWindow::startUp() {
    for (int row = 0; row <= 4; ++row) {
        qsoGrid->cells().setCell(0, row, IntToStr(QsoNumberOfRow(row)));
    }
    // The contest shown counts as picked: its mode, default RST and proposed file name are
    // there from the start (the session follows it with the multiplier table), so a log typed
    // at once is written and scored as that contest's; a backup's load then sets its own.
    contestPicked();
    restoreBackup();
}

void MainWindow::exitChosen() {
    close();
}

void MainWindow::aboutChosen() {
    if (!aboutBox->isVisible()) {
        aboutBox->show();
    }
}

void MainWindow::autosaveChosen() {
    autosaveItem->setChecked(!autosaveItem->isChecked());
    backupAutosaver->setEnabled(autosaveItem->isChecked());
}

void MainWindow::tabChanged() {
    if (tabs->currentIndex() == 2) {
        cabrilloTab_->showLog();
    } else if (tabs->currentIndex() == 3) {
        scoreTab_->showScore();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    const bool closes = closingFromOutside_ ? writeBackupOnClose() : closeByOperator();
    if (closes) {
        aboutBox->hide();
        if (backupNotice) {
            backupNotice->hide();
        }
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace lumivex
