#include "platform/GridCellDelegate.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

#include "platform/Encoding.h"
#include "platform/StringGrid.h"

namespace lumivex {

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
    if (grid_.onEditorOpened) {
        grid_.onEditorOpened(column, row);
    }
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
    const bool open = editor == editor_;
    if (open) {
        editor_ = nullptr;
    }
    QStyledItemDelegate::destroyEditor(editor, index);
    if (open && grid_.onEditorClosed) {
        grid_.onEditorClosed();
    }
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
    if (object == editor_ && event->type() == QEvent::ShortcutOverride) {
        const QKeyCombination pressed = static_cast<QKeyEvent*>(event)->keyCombination();
        for (const QKeySequence& key : windowKeys_) {
            if (key.count() == 1 && key[0] == pressed) {
                return true;  // not taken: the window's shortcut runs
            }
        }
    }
    if (object == editor_ && event->type() == QEvent::KeyPress) {
        return grid_.handleKey(*static_cast<QKeyEvent*>(event));
    }
    if (object == editor_ && event->type() == QEvent::FocusOut) {
        return false;  // the editor stays open until the grid closes it
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace lumivex
