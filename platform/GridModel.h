// The table model of a string grid: the cells of a GridStore, with the fixed heading columns
// drawn in the button colour and never editable.
#pragma once

#include <QAbstractTableModel>

#include "platform/core/GridStore.h"

namespace lumivex {

class GridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    GridModel(GridStore& store, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void cellChanged(int column, int row);
    void cellsChanged();
    void rowCountChanging(int oldCount, int newCount);
    void rowCountChanged();

  private:
    GridStore& store_;
    enum class Pending { None, Insert, Remove } pending_ = Pending::None;
};

}  // namespace lumivex
