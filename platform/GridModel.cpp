#include "platform/GridModel.h"

#include <QApplication>
#include <QPalette>

#include "platform/Encoding.h"

namespace lumivex {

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

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 && section < captions_.size() &&
        (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)) {
        return captions_[section];
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void GridModel::setColumnCaptions(const QStringList& captions) {
    captions_ = captions;
    if (store_.columnCount() > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, store_.columnCount() - 1);
    }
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

}  // namespace lumivex
