// A list box of text lines over a model, so that a log of a million lines shows at once.
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <string>
#include <vector>

namespace lumivex {

class LineListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const std::vector<std::string>& lines() const { return lines_; }
    void setLines(std::vector<std::string> lines);

  private:
    std::vector<std::string> lines_{std::string()};
};

class LineListBox : public QListView {
    Q_OBJECT
  public:
    explicit LineListBox(QWidget* parent = nullptr);

    const std::vector<std::string>& lines() const { return model_.lines(); }
    void setLines(std::vector<std::string> lines) { model_.setLines(std::move(lines)); }

  private:
    LineListModel model_;
};

}  // namespace lumivex
