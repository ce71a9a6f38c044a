// The "Score" tab: the score report of the open log, and the date that real-time mode puts into
// the log.
#pragma once

#include <QDate>
#include <QWidget>

class QDateEdit;

namespace lumivex {

class LogSession;
class Memo;

class ScoreTab : public QWidget {
    Q_OBJECT
  public:
    // The picker starts on `today`.
    ScoreTab(LogSession& session, QDate today, QWidget* parent = nullptr);

    // Scores the open log and shows the report; a conversion error leaves the report as it was.
    void showScore();
    // The date picked for real-time mode.
    QDate pickedDate() const;

  private:
    LogSession& session_;
    Memo* report_;
    QDateEdit* datePicker_;
};

}  // namespace lumivex
