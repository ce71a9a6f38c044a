// A list box of text lines over a model, so that a log of a million lines shows at once.
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <string>
#include <vector>

#include "platform/core/HeldLines.h"

namespace lumivex {

class LineListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    explicit LineListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const HeldLines& lines() const { return lines_; }
    void setLines(HeldLines lines);

  private:
    HeldLines lines_;
};

class LineListBox : public QListView {
    Q_OBJECT
  public:
    explicit LineListBox(QWidget* parent = nullptr);

    // The lines shown, as strings of their own.
    std::vector<std::string> lines() const { return model_.lines().strings(); }
    const HeldLines& heldLines() const { return model_.lines(); }
    void setLines(HeldLines lines) { model_.setLines(std::move(lines)); }
    void setLines(const std::vector<std::string>& lines);

  private:
    LineListModel model_;
};

}  // namespace lumivex
