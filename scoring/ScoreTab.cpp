#include "scoring/ScoreTab.h"

#include <QDateEdit>
#include <QGridLayout>

#include "app/core/LogSession.h"
#include "platform/LayoutFont.h"
#include "platform/Memo.h"

namespace lumivex {

ScoreTab::ScoreTab(LogSession& session, QDate today, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("TabSheet4"));
    report_ = new Memo(this);
    report_->setObjectName(QStringLiteral("ResultMemo"));
    report_->setFont(LayoutFont("Consolas", 13, QFont::Monospace));
    report_->setAccessibleName(QStringLiteral("Score report"));

    // Today, in the clock's time zone: real-time mode copies this date into every QSO.
    datePicker_ = new QDateEdit(today, this);
    datePicker_->setObjectName(QStringLiteral("DateTimePicker"));
    datePicker_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    datePicker_->setCalendarPopup(true);
    datePicker_->setAccessibleName(QStringLiteral("Real-time date"));
    datePicker_->setAccessibleDescription(
        QStringLiteral("The date that real-time mode puts into Date"));

    // The report takes the room the window grows by; the picker stays at its top right.
    auto* layout = new QGridLayout(this);
    layout->addWidget(report_, 0, 0, 2, 1);
    layout->addWidget(datePicker_, 0, 1, Qt::AlignTop);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(1, 1);
}

void ScoreTab::showScore() {
    report_->setLines(session_.score());
}

QDate ScoreTab::pickedDate() const {
    return datePicker_->date();
}

}  // namespace lumivex
