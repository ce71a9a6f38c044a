#include "app/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <initializer_list>
#include <iterator>

#include "app/AboutBox.h"
#include "app/Accessibility.h"
#include "app/StationTab.h"
#include "app/core/AppInfo.h"
#include "cabrillo/Autosaver.h"
#include "cabrillo/CabrilloTab.h"
#include "cabrillo/core/TagSearch.h"
#include "log/core/QsoNumber.h"
#include "log/core/StationLists.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/ErrorReporter.h"
#include "platform/FormControls.h"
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

template <typename Widget>
Widget* Child(const MainWindow& form, const char* name) {
    return form.findChild<Widget*>(QLatin1String(name));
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
    for (QWidget* sheet : {form.stationPage, Child<QWidget>(form, "TabSheet2")}) {
        sheet->resize(scaled(sheet->width()), scaled(sheet->height()));
    }
    for (QWidget* container : {form.stationPage, Child<QWidget>(form, "TabSheet2"),
                               Child<QWidget>(form, "Panel1"), Child<QWidget>(form, "GroupBox1")}) {
        for (QWidget* control : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect laidOut = control->geometry();
            control->move(scaled(laidOut.x()), scaled(laidOut.y()));
            if (!qobject_cast<QLabel*>(control) && !qobject_cast<QCheckBox*>(control)) {
                control->resize(scaled(laidOut.width()), scaled(laidOut.height()));
            }
        }
    }
    auto* grid = Child<StringGrid>(form, "SG1");
    auto* header = Child<QHeaderView>(form, "HeaderControl1");
    for (int column = 0; column < kGridColumns; ++column) {
        grid->setColumnWidth(column, scaled(grid->columnWidth(column)));
        header->resizeSection(column, scaled(header->sectionSize(column)));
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
    auto* edit = Child<QWidget>(form, "RSTEdit");
    auto* mode = Child<QWidget>(form, "ModeLabel");
    const int shift = std::max(0, label->geometry().right() + gap - edit->x());
    edit->move(edit->pos() + QPoint(shift, 0));
    mode->move(mode->pos() + QPoint(shift, 0));
}

// The grid (with the captions above it) and the score report take the room the window grows
// by; the controls beside the grid keep their distance from the tab's right edge, so they stay
// beside it, and the picker stays beside the report. The station data keeps its layout.
void AnchorToTabEdges(MainWindow& form) {
    QWidget* logPage = Child<QWidget>(form, "TabSheet2");
    new Anchor(Child<QWidget>(form, "HeaderControl1"), logPage, Anchor::Right | Anchor::Grow);
    new Anchor(Child<QWidget>(form, "SG1"), logPage, Anchor::Right | Anchor::Bottom | Anchor::Grow);
    for (const char* beside : {"Panel1", "RSTLabelx", "RSTEdit", "ModeLabel", "GroupBox1"}) {
        new Anchor(Child<QWidget>(form, beside), logPage, Anchor::Right);
    }
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QLatin1String(kMainWindowCaption));
    setFont(LayoutFont("MS Sans Serif", 11, QFont::SansSerif));

    tabs = Named(new QTabWidget(this), "PageControl1");
    setCentralWidget(tabs);
    panelStatusBar = Named(new PanelStatusBar({50, 100, 50, 50}, this), "StatusBar1");
    setStatusBar(panelStatusBar);
    // Tells a dupe as the operator leaves a call.
    dupeStatus = Named(new QLabel(panelStatusBar), "DupeStatus");
    dupeStatus->setAccessibleName(QStringLiteral("Dupe"));
    panelStatusBar->addPermanentWidget(dupeStatus);

    buildMenu();
    stationTab_ = new StationTab(session, tabs);
    stationPage = stationTab_;
    entryTab_ = new LogEntryTab(session, *this, tabs);
    for (QWidget* sheet : {stationPage, static_cast<QWidget*>(entryTab_)}) {
        sheet->resize(627, 342);  // the page area of the laid-out window
    }
    tabs->addTab(stationPage, QStringLiteral("Data input"));
    tabs->addTab(entryTab_, QStringLiteral("Log input"));
    cabrilloTab_ = new CabrilloTab(session, tabs);
    scoreTab_ = new ScoreTab(session, clockNow().date(), tabs);
    tabs->addTab(cabrilloTab_, QStringLiteral("Cabrillo log"));
    tabs->addTab(scoreTab_, QStringLiteral("Score"));
    const double layoutScale = std::max(1.0, DesktopFontScale());
    if (layoutScale > 1.0) {
        ScaleLayout(*this, layoutScale);
    }
    KeepRstRowApart(*this, layoutScale);
    AnchorToTabEdges(*this);
    NameControlsForScreenReaders(*this);

    // Wide enough for the controls of every tab, whatever the tab frame takes.
    for (QWidget* sheet : {stationPage, static_cast<QWidget*>(entryTab_)}) {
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
    connectEdit();
    connectAutosave();
}

MainWindow::~MainWindow() {
    // The tabs and the station binding follow the session's document, a member that goes
    // before the base class deletes the child widgets.
    session.history().onChange = nullptr;
    delete tabs;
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

void MainWindow::connectHandlers() {
    // Every handler runs under the default error handling: an error ends the handler, is
    // shown, and the program goes on.
    auto guarded = [this](void (MainWindow::*handler)()) {
        return [this, handler] { RunReportingErrors([this, handler] { (this->*handler)(); }); };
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
}

void MainWindow::startUp() {
    for (int row = 0; row <= 4; ++row) {
        session.log().setCell(0, row, IntToStr(QsoNumberOfRow(row)));
    }
    // The contest shown counts as picked: its mode, default RST and proposed file name are
    // there from the start (the session follows it with the multiplier table), so a log typed
    // at once is written and scored as that contest's; a backup's load then sets its own.
    stationTab_->contestPicked();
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
