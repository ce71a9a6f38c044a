// The list of what "Check Log..." found: one line a problem, errors first in weight but in log
// order, and a summary above. Choosing a line (a click, Enter or a double-click) hands its index
// to onChosen. The dialog stays open beside the window while the operator mends the log.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QListView;
class QStringListModel;

namespace lumivex {

class CheckLogDialog : public QDialog {
    Q_OBJECT
  public:
    explicit CheckLogDialog(QWidget* parent);

    void setProblems(const QString& summary, const QStringList& lines);
    QListView* list() const { return list_; }

    std::function<void(int line)> onChosen;

  private:
    QLabel* summary_;
    QListView* list_;
    QStringListModel* model_;
};

}  // namespace lumivex
