// The in-place cell editor of a string grid. The store follows every change in the editor, so a
// handler that reads the cell sees what has been typed so far; Escape puts back the text the
// cell held when the editor opened.
#pragma once

#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QStyledItemDelegate>
#include <string>

#include "platform/core/GridStore.h"

namespace lumivex {

class StringGrid;

class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    GridCellDelegate(StringGrid& grid, GridStore& store);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    QLineEdit* openEditor() const { return editor_; }
    // Puts back the text the cell held when its editor opened.
    void restoreOriginal() const;
    // Keys the editor does not take for itself, so they reach the window's shortcuts.
    void setWindowKeys(QList<QKeySequence> keys) { windowKeys_ = std::move(keys); }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    StringGrid& grid_;
    GridStore& store_;
    mutable QPointer<QLineEdit> editor_;
    mutable std::string original_;
    QList<QKeySequence> windowKeys_;
};

}  // namespace lumivex
