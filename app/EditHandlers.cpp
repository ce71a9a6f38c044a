// The Edit menu: undo and redo of every change of the QSO rows, and inserting and deleting
// rows from the grid, by key, menu or the grid's context menu.
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/MainWindow.h"
#include "cabrillo/core/CabrilloWriter.h"
#include "platform/Edit.h"
#include "platform/Encoding.h"
#include "platform/ErrorReporter.h"
#include "platform/StatusBar.h"
#include "platform/StringGrid.h"

namespace lumivex {

namespace {

constexpr std::string_view kLogEmptiedNotice = "Log emptied - Edit > Undo (Ctrl+Z) brings it back";

// The rows that "Delete QSO" takes, as spans (first, last) from the top: those holding the
// selected cells, or the current row when no cell is selected.
std::vector<std::pair<int, int>> RowsToDelete(const StringGrid& grid) {
    const int rowCount = grid.cells().rowCount();
    std::vector<std::pair<int, int>> spans;
    for (const QItemSelectionRange& range : grid.selectionModel()->selection()) {
        const int first = std::max(range.top(), 0);
        const int last = std::min(range.bottom(), rowCount - 1);
        if (first <= last) {
            spans.emplace_back(first, last);
        }
    }
    if (spans.empty()) {
        spans.emplace_back(grid.cells().row(), grid.cells().row());
    }
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& span : spans) {
        if (!merged.empty() && span.first <= merged.back().second + 1) {
            merged.back().second = std::max(merged.back().second, span.second);
        } else {
            merged.push_back(span);
        }
    }
    return merged;
}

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
}

void MainWindow::connectEdit() {
    const auto guarded = [this](void (MainWindow::*handler)()) {
        return [this, handler] { RunReportingErrors([this, handler] { (this->*handler)(); }); };
    };
    connect(undoAction, &QAction::triggered, this, guarded(&MainWindow::undoChosen));
    connect(redoAction, &QAction::triggered, this, guarded(&MainWindow::redoChosen));
    connect(insertQsoAction, &QAction::triggered, this, guarded(&MainWindow::insertQsoChosen));
    connect(deleteQsoAction, &QAction::triggered, this, guarded(&MainWindow::deleteQsoChosen));
    connect(editMenu, &QMenu::aboutToShow, this, &MainWindow::updateEditCaptions);

    qsoGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(qsoGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        RunReportingErrors([this, &position] { gridContextMenu(position); });
    });
    // The open cell editor leaves these keys to the Edit menu: an undo there takes back the
    // whole edit, as one step.
    QList<QKeySequence> keys = redoAction->shortcuts();
    keys << undoAction->shortcut() << insertQsoAction->shortcut() << deleteQsoAction->shortcut();
    qsoGrid->setWindowKeys(keys);
    // The logging window's edits, emptied after each QSO, leave an undo to the log.
    callEdit->setWindowUndo(true);
    exchangeEdit->setWindowUndo(true);
    // What one cell editor writes, from its opening to its closing, is one step.
    qsoGrid->onEditorOpened = [this](int, int) { session.history().seal(); };
    qsoGrid->onEditorClosed = [this] { session.history().seal(); };
    connect(qsoGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::updateEditCaptions);

    // The steps of a user action go back to where the grid's cursor stood.
    session.cursor = [this] { return cursorPlace(); };
    session.history().onChange = [this] {
        panelStatusBar->setNotice({});
        updateEditCaptions();
    };
    updateEditCaptions();
}

void MainWindow::updateEditCaptions() {
    const std::string undo = session.history().undoName();
    const std::string redo = session.history().redoName();
    undoAction->setEnabled(!undo.empty());
    undoAction->setText(undo.empty() ? QStringLiteral("&Undo") : "&Undo " + ToQt(undo));
    redoAction->setEnabled(!redo.empty());
    redoAction->setText(redo.empty() ? QStringLiteral("&Redo") : "&Redo " + ToQt(redo));
    deleteQsoAction->setText("&" + ToQt(DeleteStepName(RowsIn(RowsToDelete(*qsoGrid)))));
}

LogPlace MainWindow::cursorPlace() const {
    return {qsoGrid->cells().column(), qsoGrid->cells().row()};
}

void MainWindow::placeCursor(LogPlace place) {
    qsoGrid->cells().setCursor(place.column, place.row);
}

void MainWindow::renumberRows() {
    NumberWrittenRows(session.log());
}

void MainWindow::undoChosen() {
    qsoGrid->finishEditing();  // an edit in progress is the step to take back
    if (const auto place = session.undo()) {
        showUndone(*place);
    }
}

void MainWindow::redoChosen() {
    qsoGrid->finishEditing();
    if (const auto place = session.redo()) {
        showUndone(*place);
    }
}

void MainWindow::showUndone(LogPlace place) {
    renumberRows();
    placeCursor(place);
    // The station fields follow the document of themselves; the proposed name follows them.
    proposeSaveFileName();
}

void MainWindow::insertQsoChosen() {
    qsoGrid->finishEditing();
    const LogPlace place = cursorPlace();
    session.insertRow(place);
    renumberRows();
    placeCursor(place);
}

void MainWindow::deleteQsoChosen() {
    qsoGrid->finishEditing();
    session.removeRows(RowsToDelete(*qsoGrid));
    renumberRows();
}

void MainWindow::gridContextMenu(const QPoint& position) {
    updateEditCaptions();
    auto* menu = new QMenu(qsoGrid);
    menu->setObjectName(QStringLiteral("SG1Menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(insertQsoAction);
    menu->addAction(deleteQsoAction);
    menu->popup(qsoGrid->viewport()->mapToGlobal(position));
}

void MainWindow::showLogEmptied() {
    panelStatusBar->setNotice(kLogEmptiedNotice);
}

}  // namespace lumivex
