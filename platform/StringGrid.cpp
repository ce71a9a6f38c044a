#include "platform/StringGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

#include "platform/Encoding.h"
#include "platform/KeyCodes.h"

namespace lumivex {

// ---- GridModel ----

GridModel::GridModel(GridStore& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store) {}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : store_.rowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : store_.columnCount();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return ToQt(store_.cell(index.column(), index.row()));
        case Qt::BackgroundRole:
            if (index.column() < store_.fixedColumns()) {
                return QApplication::palette().button();
            }
            return {};
        default:
            return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.column() < store_.fixedColumns()) {
        return Qt::ItemIsEnabled;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void GridModel::cellChanged(int column, int row) {
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
}

void GridModel::cellsChanged() {
    if (store_.rowCount() > 0) {
        emit dataChanged(index(0, 0), index(store_.rowCount() - 1, store_.columnCount() - 1),
                         {Qt::DisplayRole, Qt::EditRole});
    }
}

void GridModel::rowCountChanging(int oldCount, int newCount) {
    if (newCount > oldCount) {
        beginInsertRows({}, oldCount, newCount - 1);
        pending_ = Pending::Insert;
    } else {
        beginRemoveRows({}, newCount, oldCount - 1);
        pending_ = Pending::Remove;
    }
}

void GridModel::rowCountChanged() {
    if (pending_ == Pending::Insert) {
        endInsertRows();
    } else if (pending_ == Pending::Remove) {
        endRemoveRows();
    }
    pending_ = Pending::None;
}

// ---- GridCellDelegate ----

namespace {

// The cell editor. Every key reaches it through the grid's key pipeline first, so a key it
// does not use itself must not travel on to the grid a second time.
class CellEditor : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        QLineEdit::keyPressEvent(event);
        event->accept();
    }
};

}  // namespace

GridCellDelegate::GridCellDelegate(StringGrid& grid, GridStore& store)
    : QStyledItemDelegate(&grid), grid_(grid), store_(store) {}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    auto* editor = new CellEditor(parent);
    editor->setFrame(false);
    const int column = index.column();
    const int row = index.row();
    original_ = store_.cell(column, row);
    editor_ = editor;
    connect(editor, &QLineEdit::textChanged, editor, [this, column, row](const QString& text) {
        store_.setCell(column, row, FromQt(text));
    });
    return editor;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = static_cast<QLineEdit*>(editor);
    const QString text = ToQt(store_.cell(index.column(), index.row()));
    if (line->text() != text) {
        line->setText(text);
    }
}

void GridCellDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {
    // The store already follows every change of the editor.
}

void GridCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (editor == editor_) {
        editor_ = nullptr;
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void GridCellDelegate::restoreOriginal() const {
    if (editor_) {
        editor_->setText(ToQt(original_));
    }
}

bool GridCellDelegate::eventFilter(QObject* object, QEvent* event) {
    if (object == editor_ && event->type() == QEvent::InputMethod) {
        grid_.typeCommittedText(static_cast<QInputMethodEvent*>(event)->commitString());
        return true;
    }
    if (object == editor_ && event->type() == QEvent::KeyPress) {
        return grid_.handleKey(*static_cast<QKeyEvent*>(event));
    }
    if (object == editor_ && event->type() == QEvent::FocusOut) {
        return false;  // the editor stays open until the grid closes it
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// ---- StringGrid ----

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

void StringGrid::rowCountChanging(int oldCount, int newCount) {
    if (store_.row() >= newCount) {
        // The view would drop the editor of a removed row by hiding it, and the keyboard focus
        // would wander off to the next control ("New" while a cell far down is being edited).
        closeCellEditor();
    }
    followingStore_ = true;
    model_.rowCountChanging(oldCount, newCount);
}

void StringGrid::cellChanged(int column, int row) {
    model_.cellChanged(column, row);
    if (onChange) {
        onChange();
    }
}

void StringGrid::cellsChanged() {
    model_.cellsChanged();
    if (onChange) {
        onChange();
    }
}

void StringGrid::rowCountChanged() {
    model_.rowCountChanged();
    if (onChange) {
        onChange();
    }
    followingStore_ = false;
    showStoreCursor();
}

void StringGrid::cursorChanged() {
    showStoreCursor();
}

void StringGrid::showStoreCursor() {
    const QModelIndex target = model_.index(store_.row(), store_.column());
    if (currentIndex() == target) {
        return;
    }
    followingStore_ = true;
    setCurrentIndex(target);  // closes an open editor
    scrollTo(target);
    followingStore_ = false;
}

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (followingStore_ || !current.isValid()) {
        return;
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

void StringGrid::moveCursor(int column, int row) {
    closeCellEditor();
    store_.setCursor(column, row);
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
    moveCursor(column, row);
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
            moveCursor(store_.column(), store_.row() - 1);
            return true;
        case VirtualKey::Down:
            moveCursor(store_.column(), store_.row() + 1);
            return true;
        case VirtualKey::PageUp:
            moveCursor(store_.column(), store_.row() - pageRows());
            return true;
        case VirtualKey::PageDown:
            moveCursor(store_.column(), store_.row() + pageRows());
            return true;
        case VirtualKey::Left:
        case VirtualKey::Right:
        case VirtualKey::Home:
        case VirtualKey::End:
            if (editing) {
                return false;  // the caret moves inside the editor
            }
            if (key == VirtualKey::Left || key == VirtualKey::Right) {
                moveCursor(store_.column() + (key == VirtualKey::Left ? -1 : 1), store_.row());
            } else {
                moveCursor(key == VirtualKey::Home ? 0 : store_.columnCount() - 1, store_.row());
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
