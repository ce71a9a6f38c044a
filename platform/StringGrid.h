// A string grid over a GridStore: a fixed heading column, cells edited in place, and the
// key pipeline the windows rely on.
//
// Every key first reaches the key-down handler as a virtual-key code that the handler may
// change; the grid then acts on the (possibly changed) code: arrows and page keys move the
// cursor, Tab and Shift+Tab walk the cells and wrap, Enter closes an open editor or opens a
// closed one (or opens it on the cell the handler moved to), F2 opens the editor, Escape
// undoes the edit, Ctrl+Home and Ctrl+End move to the first and the last row. A move selects the
// cell it reaches alone; with Shift, the cells from where the selection began. A typed
// character then passes the key-press handler, which may replace it or drop it (character 0),
// before it starts editing the cell or goes into the open editor. A key held with Ctrl or Alt
// alone types nothing.
// The store follows every change in the editor, so a handler reading the cell sees what has
// been typed so far.
#pragma once

#include <QTableView>
#include <functional>

#include "platform/GridCellDelegate.h"
#include "platform/GridModel.h"
#include "platform/core/GridStore.h"

namespace lumivex {

class StringGrid : public QTableView, private GridObserver {
    Q_OBJECT
  public:
    StringGrid(int columnCount, int fixedColumns, QWidget* parent = nullptr);
    ~StringGrid() override;

    GridStore& cells() { return store_; }
    const GridStore& cells() const { return store_; }
    // Shows and edits `table` (a log document) instead of the grid's own cells; the table must
    // outlive the grid.
    void view(CellTable& table) { store_.view(table); }

    // The captions of the columns, left to right. The grid draws no header of its own; the
    // captions tell a screen reader what each column holds.
    void setColumnCaptions(const QStringList& captions) { model_.setColumnCaptions(captions); }

    // Shows the first `count` columns of the table: a column at the end comes and goes (an
    // editor open in a column that goes is closed, keeping what was typed).
    void setColumnCount(int count);

    bool isEditing() const { return delegate_.openEditor() != nullptr; }
    QLineEdit* cellEditor() const { return delegate_.openEditor(); }
    // Closes the cell editor, if one is open, keeping what was typed.
    void finishEditing() { closeCellEditor(); }
    // Keys that the open cell editor leaves to the window's commands (its own undo among them).
    void setWindowKeys(QList<QKeySequence> keys) { delegate_.setWindowKeys(std::move(keys)); }

    std::function<void(int& virtualKey)> onKeyDown;
    std::function<void(char& key)> onKeyPress;
    // After a cell of a shown row or the row count changed, from code or from the editor; once
    // for a whole bulk update.
    std::function<void()> onChange;
    // After the cursor left a cell, with that cell's position.
    std::function<void(int column, int row)> onCellLeft;

    // Marks cells that need a second look (see GridModel::cellMark). Marks are asked for again
    // whenever the grid is drawn; marksChanged() redraws what is shown.
    void setCellMark(std::function<QString(int column, int row)> mark) {
        model_.cellMark = std::move(mark);
    }
    void marksChanged();

    // When a cell editor opens on a cell, and when it closes again.
    std::function<void(int column, int row)> onEditorOpened;
    std::function<void()> onEditorClosed;

    // The whole key pipeline; returns false when the open editor should handle the key itself.
    bool handleKey(QKeyEvent& event);
    // Text committed by an input method, typed character by character.
    void typeCommittedText(const QString& text);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    // GridObserver
    void tableChanging(const TableChange& change) override;
    void tableChanged(const TableChange& change) override;
    void cursorChanged() override;

    bool typeCharacter(char character);
    void showStoreCursor();
    void openCellEditor();
    void closeCellEditor();
    void moveCursorTo(int column, int row);
    // A move with Shift: the selection runs from where it began to the cell reached.
    void extendSelectionTo(int column, int row);
    void tabTo(bool backwards);
    // The rows that Page Up and Page Down move: one less than the view shows.
    int pageRows() const;

    GridStore store_;
    GridModel model_;
    GridCellDelegate delegate_;
    bool followingStore_ = false;
    // The cell the cursor was last shown on, to tell when it leaves it.
    int shownColumn_ = -1;
    int shownRow_ = -1;
    // The cell where the selection that Shift with a moving key extends began.
    QPersistentModelIndex selectionAnchor_;
    bool extendingSelection_ = false;
};

}  // namespace lumivex
