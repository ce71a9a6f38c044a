/*
 * Shows HeldLines in a list view through a model that converts a line to QString only when a row
 * is drawn. setLines swaps in the whole set under one model reset. The list box owns its model as
 * a member, and both setLines overloads of the box end in the model's.
 */
#include "platform/LineList.h"

#include "platform/Encoding.h"

namespace lumivex {

LineListModel::LineListModel(QObject* parent) : QAbstractListModel(parent) {
    // A new model starts with one empty line.
    lines_.append({});  // an empty list box shows one empty line
}

int LineListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant LineListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) {
        return {};
    }
    // Only the display role carries text. Every other role is empty.
    return ToQt(lines_[static_cast<std::size_t>(index.row())]);
}

void LineListModel::setLines(HeldLines lines) {
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

LineListBox::LineListBox(QWidget* parent) : QListView(parent) {
    setUniformItemSizes(true);  // keeps a million lines as fast as ten
    setModel(&model_);
}

// Each string is copied into a HeldLines, which then replaces the model's lines in a single reset.
void LineListBox::setLines(const std::vector<std::string>& lines) {
    HeldLines held;
    for (const std::string& line : lines) {
        held.append(line);
    }
    setLines(std::move(held));
}

}  // namespace lumivex
