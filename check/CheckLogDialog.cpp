/*
 * Shows the check's summary above a read-only list of problem lines and reports a chosen row
 * through onChosen. The owner sets onChosen and calls setProblems; the dialog passes on only row
 * numbers and holds no problems of its own. It is modeless, so the main window stays usable while
 * it is open.
 */
#include "check/CheckLogDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

namespace lumivex {

CheckLogDialog::CheckLogDialog(QWidget* parent)
    : QDialog(parent),
      summary_(new QLabel(this)),
      list_(new QListView(this)),
      model_(new QStringListModel(this)) {
    setObjectName(QStringLiteral("CheckLogDialog"));
    setWindowTitle(QStringLiteral("Check Log"));
    setModal(false);
    summary_->setObjectName(QStringLiteral("CheckSummary"));
    list_->setObjectName(QStringLiteral("CheckProblems"));
    list_->setModel(model_);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setUniformItemSizes(true);  // quick on a long list
    list_->setAccessibleName(QStringLiteral("Problems"));
    summary_->setBuddy(list_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(620, 320);

    // A click and an activation reach the same handler, so mouse and keyboard both choose; with
    // onChosen unset, choosing does nothing.
    const auto choose = [this](const QModelIndex& index) {
        if (index.isValid() && onChosen) {
            onChosen(index.row());
        }
    };
    connect(list_, &QListView::activated, this, choose);
    connect(list_, &QListView::clicked, this, choose);
}

void CheckLogDialog::setProblems(const QString& summary, const QStringList& lines) {
    summary_->setText(summary);
    model_->setStringList(lines);
    if (!lines.isEmpty()) {
        // Making the first line current lets keyboard use start there; an empty list leaves no
        // current row.
        list_->setCurrentIndex(model_->index(0));
    }
}

}  // namespace lumivex
