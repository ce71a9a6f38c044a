#include "app/MainWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTabWidget>

#include "app/AboutBox.h"
#include "app/Accessibility.h"
#include "app/StationTab.h"
#include "app/core/AppInfo.h"
#include "cabrillo/Autosaver.h"
#include "cabrillo/CabrilloTab.h"
#include "cabrillo/core/CabrilloWriter.h"
#include "cabrillo/core/TagSearch.h"
#include "log/core/QsoNumber.h"
#include "log/core/StationLists.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/ErrorReporter.h"
#include "platform/FormControls.h"
#include "platform/LayoutFont.h"
#include "platform/MaskEdit.h"
#include "platform/Memo.h"
#include "platform/MenuItem.h"
#include "platform/StatusBar.h"
#include "platform/StatusProgress.h"
#include "platform/core/IntConversion.h"
#include "scoring/ScoreTab.h"

namespace lumivex {

namespace {

// A desktop font larger than the window was drawn for widens the status panels with their
// texts; the notice takes the width the panels leave.
void ScaleStatusPanels(PanelStatusBar& statusBar) {
    // Only the numbered panels: the notice and the dupe label are as wide as their texts.
    for (QLabel* panel : statusBar.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (panel->objectName().startsWith(QLatin1String("Panel"))) {
            panel->setFixedWidth(LayoutLength(panel->minimumWidth()));
        }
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
    // Heard by its text, as a status panel is.
    dupeStatus->setAccessibleDescription(QStringLiteral("Dupe of the call typed"));
    dupeStatus->setToolTip(dupeStatus->accessibleDescription());
    panelStatusBar->addPermanentWidget(dupeStatus);
    progressBar = new StatusProgress(panelStatusBar);
    panelStatusBar->addPermanentWidget(progressBar);

    buildMenu();
    stationTab_ = new StationTab(session, tabs);
    entryTab_ = new LogEntryTab(session, *this, tabs);
    tabs->addTab(stationTab_, QStringLiteral("Data input"));
    tabs->addTab(entryTab_, QStringLiteral("Log input"));
    cabrilloTab_ = new CabrilloTab(session, tabs);
    scoreTab_ = new ScoreTab(session, clockNow().date(), tabs);
    tabs->addTab(cabrilloTab_, QStringLiteral("Cabrillo log"));
    tabs->addTab(scoreTab_, QStringLiteral("Score"));
    ScaleStatusPanels(*panelStatusBar);
    NameControlsForScreenReaders(*tabs, *panelStatusBar);

    // The window opens at the size it was drawn at, or larger where the tabs' controls ask for
    // more at the desktop's font; that size is its smallest. The status bar is in the client
    // area.
    resize(QSize(LayoutLength(635), LayoutLength(370) + menuBar()->sizeHint().height())
               .expandedTo(sizeHint()));
    setMinimumSize(size());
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
    // The autosave's worker writes through the session's backup: the autosaver, which waits
    // for it, goes first, while the session is still whole.
    autosaveTrigger_.reset();
    delete backupAutosaver;
    backupAutosaver = nullptr;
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
    if (tabs->currentIndex() != 2) {
        cabrilloTab_->letLinesGo();
    }
    if (tabs->currentIndex() == 2) {
        const StatusProgress::Following following(*progressBar);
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
        // The window stays: its rows are numbered as a build of the log numbers them.
        NumberWrittenRows(session.log());
        event->ignore();
    }
}

}  // namespace lumivex
