/*
 * Presents a GridStore as a flat Qt table. Cell text is converted with ToQt, and fixed heading
 * columns get the button colour and only the enabled flag. Marks come from the cellMark callback:
 * they colour non-fixed cells through MarkColoursFor and give the tooltip and accessible
 * description. A store change must be bracketed by tableChanging before it and tableChanged after
 * it. The first opens the matching begin call and records it in pending_, and the second closes
 * that call and reports changed cells.
 */
#include "platform/GridModel.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <algorithm>

#include "platform/Encoding.h"
#include "platform/core/Contrast.h"

namespace lumivex {

namespace {

// The alpha channel is dropped, since Rgb holds only red, green and blue.
Rgb RgbOf(const QColor& colour) {
    return {colour.red(), colour.green(), colour.blue()};
}

QColor QColorOf(Rgb colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

}  // namespace

// Colours are read from the Active group, so a marked cell keeps the same colours when its window
// is inactive.
std::pair<QColor, QColor> MarkColoursOf(const QPalette& palette) {
    const MarkColours mark =
        MarkColoursFor(RgbOf(palette.color(QPalette::Active, QPalette::Base)),
                       RgbOf(palette.color(QPalette::Active, QPalette::Text)),
                       RgbOf(palette.color(QPalette::Active, QPalette::Highlight)));
    return {QColorOf(mark.background), QColorOf(mark.text)};
}

GridModel::GridModel(GridStore& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store) {}

int GridModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a child level, which this flat table does not have.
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
            // Fixed columns are checked before the mark, so a marked heading cell keeps the button
            // background. Its tooltip still shows the mark.
            if (index.column() < store_.fixedColumns()) {
                return QApplication::palette().button();
            }
            if (!markOf(index).isEmpty()) {
                return MarkColoursOf(QApplication::palette()).first;
            }
            return {};
        case Qt::ForegroundRole:
            if (index.column() >= store_.fixedColumns() && !markOf(index).isEmpty()) {
                return MarkColoursOf(QApplication::palette()).second;
            }
            return {};
        case Qt::ToolTipRole:
        // An empty mark gives an invalid QVariant, so an unmarked cell has no tooltip or
        // description.
        case Qt::AccessibleDescriptionRole: {
            const QString mark = markOf(index);
            return mark.isEmpty() ? QVariant() : QVariant(mark);
        }
        default:
            return {};
    }
}

QString GridModel::markOf(const QModelIndex& index) const {
    return cellMark ? cellMark(index.column(), index.row()) : QString();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    // Cells that are only enabled cannot be selected or edited.
    if (!index.isValid() || index.column() < store_.fixedColumns()) {
        return Qt::ItemIsEnabled;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A section beyond the captions list, or a vertical header, falls to the base class.
    if (orientation == Qt::Horizontal && section >= 0 && section < captions_.size() &&
        (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)) {
        return captions_[section];
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void GridModel::setColumnCaptions(const QStringList& captions) {
    captions_ = captions;
    // With no columns the range 0 to -1 would be invalid, so no signal is sent.
    if (store_.columnCount() > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, store_.columnCount() - 1);
    }
}

// Example: with 3 columns, a count of 5 inserts columns 3 to 4 and a count of 1 removes columns 1
// to 2. With an equal count, `change` is not run.
void GridModel::changeColumnCount(int count, const std::function<void()>& change) {
    const int before = store_.columnCount();
    if (count > before) {
        beginInsertColumns({}, before, count - 1);
        change();
        endInsertColumns();
    } else if (count < before) {
        beginRemoveColumns({}, count, before - 1);
        change();
        endRemoveColumns();
    }
}

// Any other kind, such as Cells, opens nothing here and is handled only after the change.
void GridModel::tableChanging(const TableChange& change) {
    switch (change.kind) {
        case TableChange::Kind::RowsInserted:
            beginInsertRows({}, change.first, change.last);
            pending_ = Pending::Insert;
            break;
        case TableChange::Kind::RowsRemoved:
            beginRemoveRows({}, change.first, change.last);
            pending_ = Pending::Remove;
            break;
        case TableChange::Kind::Reset:
            beginResetModel();
            pending_ = Pending::Reset;
            break;
        default:
            break;
    }
}

void GridModel::tableChanged(const TableChange& change) {
    // pending_ tells which end call matches the begin call made in tableChanging, whatever kind
    // `change` now carries.
    switch (pending_) {
        case Pending::Insert:
            endInsertRows();
            break;
        case Pending::Remove:
            endRemoveRows();
            break;
        case Pending::Reset:
            endResetModel();
            break;
        case Pending::None:
            break;
    }
    pending_ = Pending::None;
    if (change.kind != TableChange::Kind::Cells) {
        return;
    }
    // The row range is clipped to the store. For example, with 5 rows, rows 2 to 10 report as 2 to
    // 4, and a range starting at row 6 reports nothing.
    const int last = std::min(change.last, store_.rowCount() - 1);
    if (change.first > last) {
        return;
    }
    // A negative column means the change spans every column.
    const int firstColumn = change.column < 0 ? 0 : change.column;
    const int lastColumn = change.column < 0 ? store_.columnCount() - 1 : change.column;
    emit dataChanged(index(change.first, firstColumn), index(last, lastColumn),
                     {Qt::DisplayRole, Qt::EditRole});
}

}  // namespace lumivex
