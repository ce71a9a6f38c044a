// The table model of a string grid: the cells of a GridStore, with the fixed heading columns
// drawn in the button colour and never editable. The column captions are the model's header
// data, which a screen reader announces for each column even where no header is drawn.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <functional>
#include <utility>

#include "platform/core/GridStore.h"

class QPalette;

namespace lumivex {

// The background and the text of a marked cell under `palette`: the base blended towards the
// highlight, with text that reads on it (MarkColoursFor).
std::pair<QColor, QColor> MarkColoursOf(const QPalette& palette);

class GridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    GridModel(GridStore& store, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A column without a caption reads as its number from 1, as in any table model.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setColumnCaptions(const QStringList& captions);
    // Shows the store's first `count` columns; `change` sets the store's count.
    void changeColumnCount(int count, const std::function<void()>& change);

    // A short text for a cell that needs a second look, or the empty text. A marked cell is
    // drawn in the palette's mark colours, and the text is its tooltip and what a screen reader
    // says of it besides its value.
    std::function<QString(int column, int row)> cellMark;

    // Before and after the table changes; the view learns of rows that come and go, and of
    // cells that changed.
    void tableChanging(const TableChange& change);
    void tableChanged(const TableChange& change);

  private:
    QString markOf(const QModelIndex& index) const;

    GridStore& store_;
    QStringList captions_;
    enum class Pending { None, Insert, Remove, Reset } pending_ = Pending::None;
};

}  // namespace lumivex
