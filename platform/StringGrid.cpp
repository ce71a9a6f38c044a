#include "platform/StringGrid.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

#include "platform/Encoding.h"
#include "platform/KeyCodes.h"

namespace lumivex {

StringGrid::StringGrid(int columnCount, int fixedColumns, QWidget* parent)
    : QTableView(parent),
      store_(columnCount, fixedColumns),
      model_(store_, this),
      delegate_(*this, store_) {
    setModel(&model_);
    setItemDelegate(&delegate_);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // No editing on a click of the current cell: the view would hold every editor back for a
    // double-click interval, and the characters typed in that time would be lost.
    setEditTriggers(QAbstractItemView::DoubleClicked);
    setTabKeyNavigation(false);
    // Narrow columns show what fits of a frequency or a time rather than an ellipsis.
    setTextElideMode(Qt::ElideNone);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    store_.setObserver(this);
    showStoreCursor();
}

StringGrid::~StringGrid() {
    store_.setObserver(nullptr);
}

void StringGrid::setColumnCount(int count) {
    count = std::max(count, store_.fixedColumns() + 1);
    if (count == store_.columnCount()) {
        return;
    }
    if (store_.column() >= count) {
        moveCursorTo(count - 1, store_.row());
    }
    model_.changeColumnCount(count, [this, count] { store_.setColumnCount(count); });
}

void StringGrid::tableChanging(const TableChange& change) {
    const bool rowsGo =
        change.kind == TableChange::Kind::Reset ||
        (change.kind == TableChange::Kind::RowsRemoved && store_.row() >= change.first);
    if (rowsGo) {
        // The view would drop the editor of a removed row by hiding it, and the keyboard focus
        // would wander off to the next control ("New" while a cell far down is being edited).
        closeCellEditor();
    }
    if (change.kind != TableChange::Kind::Cells && change.kind != TableChange::Kind::Station) {
        followingStore_ = true;
    }
    model_.tableChanging(change);
}

void StringGrid::tableChanged(const TableChange& change) {
    if (change.kind == TableChange::Kind::Station) {
        return;
    }
    model_.tableChanged(change);
    if (onChange) {
        onChange();
    }
    if (change.kind != TableChange::Kind::Cells) {
        followingStore_ = false;
        showStoreCursor();
    }
}

void StringGrid::cursorChanged() {
    showStoreCursor();
}

void StringGrid::marksChanged() {
    viewport()->update();
}

void StringGrid::showStoreCursor() {
    if (store_.column() != shownColumn_ || store_.row() != shownRow_) {
        const int leftColumn = shownColumn_;
        const int leftRow = shownRow_;
        shownColumn_ = store_.column();
        shownRow_ = store_.row();
        if (leftRow >= 0 && onCellLeft) {
            onCellLeft(leftColumn, leftRow);
        }
    }
    const QModelIndex target = model_.index(store_.row(), store_.column());
    if (currentIndex() == target) {
        return;
    }
    followingStore_ = true;
    // A move from the keys or from code selects the cell it reaches and nothing else (Ctrl,
    // held for Ctrl+End, kept the cell left selected, out of view); with Shift the cells from
    // where the selection began to the cell reached.
    if (extendingSelection_) {
        if (!selectionAnchor_.isValid()) {
            selectionAnchor_ = currentIndex();
        }
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
        selectionModel()->select(QItemSelection(selectionAnchor_, target),
                                 QItemSelectionModel::ClearAndSelect);
    } else {
        selectionAnchor_ = target;
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    }  // either closes an open editor
    scrollTo(target);
    followingStore_ = false;
}

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (followingStore_ || !current.isValid()) {
        return;
    }
    if (!(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)) {
        selectionAnchor_ = current;  // a click begins a selection, a Shift+click extends it
    }
    store_.setCursor(current.column(), current.row());
    showStoreCursor();  // the fixed column never becomes current
}

void StringGrid::openCellEditor() {
    if (!isEditing()) {
        edit(model_.index(store_.row(), store_.column()));
    }
}

void StringGrid::closeCellEditor() {
    if (QLineEdit* editor = delegate_.openEditor()) {
        const bool typing = editor->hasFocus();
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (typing) {
            setFocus();
        }
    }
}

void StringGrid::moveCursorTo(int column, int row) {
    closeCellEditor();
    store_.setCursor(column, row);
}

void StringGrid::extendSelectionTo(int column, int row) {
    extendingSelection_ = true;
    moveCursorTo(column, row);
    extendingSelection_ = false;
}

void StringGrid::tabTo(bool backwards) {
    const int first = store_.fixedColumns();
    const int last = store_.columnCount() - 1;
    const int rows = store_.rowCount();
    int column = store_.column() + (backwards ? -1 : 1);
    int row = store_.row();
    if (column > last) {
        column = first;
        row = (row + 1) % rows;
    } else if (column < first) {
        column = last;
        row = (row - 1 + rows) % rows;
    }
    moveCursorTo(column, row);
}

int StringGrid::pageRows() const {
    return std::max(1, viewport()->height() / std::max(1, rowHeight(0)) - 1);
}

bool StringGrid::handleKey(QKeyEvent& event) {
    int key = VirtualKeyOf(event);
    const int columnBefore = store_.column();
    const int rowBefore = store_.row();
    if (key != 0 && onKeyDown) {
        onKeyDown(key);
        if (key == 0) {
            return true;  // the handler ended the key (an error was shown)
        }
    }
    const bool handlerMoved = columnBefore != store_.column() || rowBefore != store_.row();
    // The moving keys with Shift extend the selection; Shift+Tab only walks back.
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    const auto moveWithKey = [this, shift](int column, int row) {
        if (shift) {
            extendSelectionTo(column, row);
        } else {
            moveCursorTo(column, row);
        }
    };
    const bool editing = isEditing();

    switch (key) {
        case VirtualKey::Enter:
            if (editing && !handlerMoved) {
                closeCellEditor();
            } else {
                openCellEditor();
            }
            return true;
        case VirtualKey::Tab:
            tabTo(event.key() == Qt::Key_Backtab || (event.modifiers() & Qt::ShiftModifier));
            return true;
        case VirtualKey::Escape:
            if (editing) {
                delegate_.restoreOriginal();
                closeCellEditor();
            }
            return true;
        case VirtualKey::Up:
            moveWithKey(store_.column(), store_.row() - 1);
            return true;
        case VirtualKey::Down:
            moveWithKey(store_.column(), store_.row() + 1);
            return true;
        case VirtualKey::PageUp:
            moveWithKey(store_.column(), store_.row() - pageRows());
            return true;
        case VirtualKey::PageDown:
            moveWithKey(store_.column(), store_.row() + pageRows());
            return true;
        case VirtualKey::Home:
        case VirtualKey::End:
            if (event.modifiers() & Qt::ControlModifier) {
                moveWithKey(store_.column(), key == VirtualKey::Home ? 0 : store_.rowCount() - 1);
                return true;
            }
            [[fallthrough]];
        case VirtualKey::Left:
        case VirtualKey::Right:
            if (editing) {
                return false;  // the caret moves inside the editor
            }
            if (key == VirtualKey::Left || key == VirtualKey::Right) {
                moveWithKey(store_.column() + (key == VirtualKey::Left ? -1 : 1), store_.row());
            } else {
                moveWithKey(key == VirtualKey::Home ? 0 : store_.columnCount() - 1, store_.row());
            }
            return true;
        case VirtualKey::F2:
            openCellEditor();
            return true;
        default:
            break;
    }

    const auto typed = TypedCharOf(event);
    if (!typed) {
        return !isEditing();
    }
    if (static_cast<unsigned char>(*typed) >= 32) {
        // A key held with Ctrl or Alt alone is a command, never text: Alt with a letter opens a
        // menu or does nothing, and Ctrl combinations are left to the open editor (copy, paste).
        // Ctrl with Alt together is AltGr on Windows, which types.
        const Qt::KeyboardModifiers held =
            event.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (held == Qt::AltModifier) {
            return true;
        }
        if (held == Qt::ControlModifier) {
            return !isEditing();
        }
    }
    return typeCharacter(*typed);
}

bool StringGrid::typeCharacter(char character) {
    if (onKeyPress) {
        onKeyPress(character);
    }
    if (character == 0) {
        return true;
    }
    if (static_cast<unsigned char>(character) < 32) {
        return !isEditing();  // Backspace and the like belong to the editor
    }
    if (!isEditing()) {
        openCellEditor();
        if (QLineEdit* editor = delegate_.openEditor()) {
            editor->clear();  // a character typed on a closed cell replaces its text
        }
    }
    if (QLineEdit* editor = delegate_.openEditor()) {
        editor->insert(ToQt(std::string_view(&character, 1)));
    }
    return true;
}

void StringGrid::typeCommittedText(const QString& text) {
    // Characters composed by an input method (dead keys, compose) pass the key-press handler
    // one by one, like typed ones.
    for (const char character : FromQt(text)) {
        typeCharacter(character);
    }
}

void StringGrid::inputMethodEvent(QInputMethodEvent* event) {
    typeCommittedText(event->commitString());
    event->accept();
}

bool StringGrid::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            handleKey(*key);
            return true;
        }
    }
    return QTableView::event(event);
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    handleKey(*event);
    event->accept();
}

}  // namespace lumivex
