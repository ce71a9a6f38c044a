// The Edit menu: undo and redo of every change of the QSO rows, and inserting and deleting
// rows from the grid, by key, menu or the grid's context menu.
#include <QMenu>
#include <QMenuBar>
#include <utility>
#include <vector>

#include "app/MainWindow.h"
#include "cabrillo/core/CabrilloWriter.h"
#include "entry/LogEntryTab.h"
#include "platform/Encoding.h"
#include "platform/ErrorReporter.h"
#include "platform/StatusBar.h"

namespace lumivex {

namespace {

// Shown after File > New. Because the history's onChange clears the notice, it stays only until
// the next change of the history.
constexpr std::string_view kLogEmptiedNotice = "Log emptied - Edit > Undo (Ctrl+Z) brings it back";

// Counts the rows of inclusive first-to-last spans: {2,4} and {7,7} give 3 + 1 = 4.
int RowsIn(const std::vector<std::pair<int, int>>& spans) {
    int rows = 0;
    for (const auto& [first, last] : spans) {
        rows += last - first + 1;
    }
    return rows;
}

}  // namespace

void MainWindow::buildEditMenu() {
    editMenu = menuBar()->addMenu(QStringLiteral("&Edit"));
    editMenu->setObjectName(QStringLiteral("Edit1"));
    const auto add = [this](const char* name) {
        QAction* action = editMenu->addAction(QString());
        action->setObjectName(QLatin1String(name));
        return action;
    };
    // Undo, Redo and Delete start without captions. updateEditCaptions sets them from the history
    // and the grid selection when the menu opens and on each change.
    undoAction = add("Undo1");
    redoAction = add("Redo1");
    editMenu->addSeparator()->setObjectName(QStringLiteral("EditN1"));
    insertQsoAction = add("InsertQso1");
    deleteQsoAction = add("DeleteQso1");
    undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    insertQsoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    deleteQsoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    insertQsoAction->setText(QStringLiteral("&Insert QSO"));
    // Shows the grid's "Date" column even while no QSO has a date of its own.
    editMenu->addSeparator()->setObjectName(QStringLiteral("EditN2"));
    qsoDatesAction = add("QsoDates1");
    qsoDatesAction->setText(QStringLiteral("&QSO Dates"));
    qsoDatesAction->setCheckable(true);
}

void MainWindow::connectEdit() {
    // Runs each handler under RunReportingErrors, as connectHandlers does for the File menu's
    // handlers.
    const auto guarded = [this](void (MainWindow::*handler)()) {
        return [this, handler] { RunReportingErrors([this, handler] { (this->*handler)(); }); };
    };
    connect(undoAction, &QAction::triggered, this, guarded(&MainWindow::undoChosen));
    connect(redoAction, &QAction::triggered, this, guarded(&MainWindow::redoChosen));
    connect(insertQsoAction, &QAction::triggered, this, guarded(&MainWindow::insertQsoChosen));
    connect(deleteQsoAction, &QAction::triggered, this, guarded(&MainWindow::deleteQsoChosen));
    connect(editMenu, &QMenu::aboutToShow, this, &MainWindow::updateEditCaptions);
    connect(qsoDatesAction, &QAction::toggled, entryTab_, &LogEntryTab::setDateColumnRequested);

    connect(entryTab_, &LogEntryTab::gridMenuRequested, this, [this](const QPoint& position) {
        RunReportingErrors([this, &position] { gridContextMenu(position); });
    });
    // The open cell editor leaves these keys to the Edit menu: an undo there takes back the
    // whole edit, as one step.
    QList<QKeySequence> keys = redoAction->shortcuts();
    // Redo has two keys, Ctrl+Shift+Z and Ctrl+Y, so its list is copied whole and the single keys
    // of the other three actions are added to it.
    keys << undoAction->shortcut() << insertQsoAction->shortcut() << deleteQsoAction->shortcut();
    entryTab_->leaveKeysToWindow(keys);
    connect(entryTab_, &LogEntryTab::gridSelectionChanged, this, &MainWindow::updateEditCaptions);

    // Any change of the history clears the status notice and brings the captions up to date.
    session.history().onChange = [this] {
        panelStatusBar->setNotice({});
        updateEditCaptions();
    };
    updateEditCaptions();
}

void MainWindow::updateEditCaptions() {
    const std::string undo = session.history().undoName();
    const std::string redo = session.history().redoName();
    // An empty step name means there is nothing to undo or redo, so the action is disabled and its
    // caption drops the name.
    undoAction->setEnabled(!undo.empty());
    undoAction->setText(undo.empty() ? QStringLiteral("&Undo") : "&Undo " + ToQt(undo));
    redoAction->setEnabled(!redo.empty());
    redoAction->setText(redo.empty() ? QStringLiteral("&Redo") : "&Redo " + ToQt(redo));
    // The delete caption names how many rows the grid would delete, summed over the selected
    // spans.
    deleteQsoAction->setText("&" + ToQt(DeleteStepName(RowsIn(entryTab_->rowsToDelete()))));
}

void MainWindow::renumberRows() {
    NumberWrittenRows(session.log());
}

void MainWindow::newChosen() {
    session.newLog();
    showLogEmptied();
}

void MainWindow::undoChosen() {
    entryTab_->finishEditing();  // an edit in progress is the step to take back
    // An empty result means there was no step to take back, and nothing else changes.
    if (const auto place = session.undo()) {
        showUndone(*place);
    }
}

void MainWindow::redoChosen() {
    entryTab_->finishEditing();
    if (const auto place = session.redo()) {
        showUndone(*place);
    }
}

void MainWindow::showUndone(LogPlace place) {
    renumberRows();
    entryTab_->placeCursor(place);
    // The station fields follow the document of themselves; the proposed name follows them.
    proposeSaveFileName();
}

void MainWindow::insertQsoChosen() {
    // Ends a cell edit first, so it is kept as its own step before the row is inserted at the
    // cursor.
    entryTab_->finishEditing();
    const LogPlace place = entryTab_->cursorPlace();
    session.insertRow(place);
    renumberRows();
    entryTab_->placeCursor(place);
}

void MainWindow::deleteQsoChosen() {
    entryTab_->finishEditing();
    const int deleted = session.removeRows(entryTab_->rowsToDelete());
    renumberRows();
    // The notice is set last, after the removal and renumbering, since the history's onChange
    // clears it.
    panelStatusBar->setNotice(DeletedNotice(deleted));
}

void MainWindow::gridContextMenu(const QPoint& globalPosition) {
    // Captions are refreshed first so that the delete entry names the current selection's row
    // count.
    updateEditCaptions();
    auto* menu = new QMenu(entryTab_);
    menu->setObjectName(QStringLiteral("SG1Menu"));
    // The menu deletes itself once closed, and popup returns at once, so nothing here frees it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu reuses the Edit menu's own actions, so their shortcuts and enabled state match.
    menu->addAction(insertQsoAction);
    menu->addAction(deleteQsoAction);
    menu->popup(globalPosition);
}

void MainWindow::showLogEmptied() {
    panelStatusBar->setNotice(kLogEmptiedNotice);
}

}  // namespace lumivex
