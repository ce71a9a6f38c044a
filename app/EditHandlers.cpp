// The Edit menu: undo and redo of every change of the QSO rows, and inserting and deleting
// rows from the grid, by key, menu or the grid's context menu.
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/Unit1.h"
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

void TForm1::buildEditMenu() {
    Edit1 = menuBar()->addMenu(QStringLiteral("&Edit"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    const auto add = [this](const char* name) {
        QAction* action = Edit1->addAction(QString());
        action->setObjectName(QLatin1String(name));
        return action;
    };
    Undo1 = add("Undo1");
    Redo1 = add("Redo1");
    Edit1->addSeparator()->setObjectName(QStringLiteral("EditN1"));
    InsertQso1 = add("InsertQso1");
    DeleteQso1 = add("DeleteQso1");
    Undo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Redo1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    InsertQso1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    DeleteQso1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    InsertQso1->setText(QStringLiteral("&Insert QSO"));
}

void TForm1::connectEdit() {
    const auto guarded = [this](void (TForm1::*handler)()) {
        return [this, handler] { RunReportingErrors([this, handler] { (this->*handler)(); }); };
    };
    connect(Undo1, &QAction::triggered, this, guarded(&TForm1::Undo1Click));
    connect(Redo1, &QAction::triggered, this, guarded(&TForm1::Redo1Click));
    connect(InsertQso1, &QAction::triggered, this, guarded(&TForm1::InsertQso1Click));
    connect(DeleteQso1, &QAction::triggered, this, guarded(&TForm1::DeleteQso1Click));
    connect(Edit1, &QMenu::aboutToShow, this, &TForm1::updateEditCaptions);

    SG1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SG1, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        RunReportingErrors([this, &position] { SG1ContextPopup(position); });
    });
    // The open cell editor leaves these keys to the Edit menu: an undo there takes back the
    // whole edit, as one step.
    QList<QKeySequence> keys = Redo1->shortcuts();
    keys << Undo1->shortcut() << InsertQso1->shortcut() << DeleteQso1->shortcut();
    SG1->setWindowKeys(keys);
    // The logging window's edits, emptied after each QSO, leave an undo to the log.
    CallEdit->setWindowUndo(true);
    MsgEdit->setWindowUndo(true);
    // What one cell editor writes, from its opening to its closing, is one step.
    SG1->onEditorOpened = [this](int, int) { Session.history().seal(); };
    SG1->onEditorClosed = [this] { Session.history().seal(); };
    connect(SG1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TForm1::updateEditCaptions);

    // The steps of a user action go back to where the grid's cursor stood.
    Session.cursor = [this] { return cursorPlace(); };
    Session.history().onChange = [this] {
        StatusBar1->setNotice({});
        updateEditCaptions();
    };
    updateEditCaptions();
}

void TForm1::updateEditCaptions() {
    const std::string undo = Session.history().undoName();
    const std::string redo = Session.history().redoName();
    Undo1->setEnabled(!undo.empty());
    Undo1->setText(undo.empty() ? QStringLiteral("&Undo") : "&Undo " + ToQt(undo));
    Redo1->setEnabled(!redo.empty());
    Redo1->setText(redo.empty() ? QStringLiteral("&Redo") : "&Redo " + ToQt(redo));
    DeleteQso1->setText("&" + ToQt(DeleteStepName(RowsIn(RowsToDelete(*SG1)))));
}

LogPlace TForm1::cursorPlace() const {
    return {SG1->cells().column(), SG1->cells().row()};
}

void TForm1::placeCursor(LogPlace place) {
    SG1->cells().setCursor(place.column, place.row);
}

void TForm1::renumberRows() {
    NumberWrittenRows(Session.log());
}

void TForm1::Undo1Click() {
    SG1->finishEditing();  // an edit in progress is the step to take back
    if (const auto place = Session.undo()) {
        showUndone(*place);
    }
}

void TForm1::Redo1Click() {
    SG1->finishEditing();
    if (const auto place = Session.redo()) {
        showUndone(*place);
    }
}

void TForm1::showUndone(LogPlace place) {
    renumberRows();
    placeCursor(place);
    // The station fields follow the document of themselves; the proposed name follows them.
    proposeSaveFileName();
}

void TForm1::InsertQso1Click() {
    SG1->finishEditing();
    const LogPlace place = cursorPlace();
    Session.insertRow(place);
    renumberRows();
    placeCursor(place);
}

void TForm1::DeleteQso1Click() {
    SG1->finishEditing();
    Session.removeRows(RowsToDelete(*SG1));
    renumberRows();
}

void TForm1::SG1ContextPopup(const QPoint& position) {
    updateEditCaptions();
    auto* menu = new QMenu(SG1);
    menu->setObjectName(QStringLiteral("SG1Menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(InsertQso1);
    menu->addAction(DeleteQso1);
    menu->popup(SG1->viewport()->mapToGlobal(position));
}

void TForm1::showLogEmptied() {
    StatusBar1->setNotice(kLogEmptiedNotice);
}

}  // namespace lumivex
