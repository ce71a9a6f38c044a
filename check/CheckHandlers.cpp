// The log check in the window: "Check Log..." lists what the contest's checker would reject
// and what is worth a look; a line chosen shows its cell or its station field.
#include <QTabWidget>

#include "app/MainWindow.h"
#include "app/StationTab.h"
#include "check/CheckLogDialog.h"
#include "check/core/LogCheck.h"
#include "platform/Encoding.h"
#include "platform/StatusProgress.h"

namespace lumivex {

namespace {

// One line of the list: the severity, the column's caption as the grid names it, the text.
QString ProblemLine(const Problem& problem, const LogEntryTab& entryTab) {
    // Any severity other than Error is shown as a warning.
    const QString severity = problem.severity == Problem::Severity::Error
                                 ? QStringLiteral("Error")
                                 : QStringLiteral("Warning");
    // A station-field problem has no grid column, so its line has no column caption.
    if (problem.row == Problem::kStationRow) {
        return severity + QStringLiteral(":  ") + ToQt(problem.text);
    }
    // The caption comes from the entry tab, so the list names the column as the grid does.
    const QString column = entryTab.columnCaption(problem.column);
    return severity + QStringLiteral(":  ") + column + QStringLiteral(":  ") + ToQt(problem.text);
}

}  // namespace

void MainWindow::checkLogChosen() {
    // The Following object lives only inside the lambda, so it ends as soon as session.check()
    // returns.
    const std::vector<Problem> problems = [this] {
        const StatusProgress::Following following(*progressBar);
        return session.check();
    }();
    int errors = 0;
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(problems.size()));
    for (const Problem& problem : problems) {
        errors += problem.severity == Problem::Severity::Error ? 1 : 0;
        lines.push_back(ProblemLine(problem, *entryTab_));
    }
    // Warnings are all the rest, since only the two severities are counted.
    const int warnings = static_cast<int>(problems.size()) - errors;
    const QString summary =
        problems.empty() ? QStringLiteral("No problems found in %1 QSOs.").arg(session.qsoCount())
                         : QStringLiteral(
                               "%1 error(s) and %2 warning(s) in %3 QSOs. Choose a line to go "
                               "to its cell.")
                               .arg(errors)
                               .arg(warnings)
                               .arg(session.qsoCount());

    // The dialog is made once and then reused, so a later check refills the same window.
    if (!checkLogDialog) {
        checkLogDialog = new CheckLogDialog(this);
    }
    // A copy is kept so that a chosen row indexes the same list the dialog shows, after `problems`
    // has gone out of scope.
    checkedProblems_ = problems;
    // The range check keeps a negative or stale row number from indexing past the kept list.
    checkLogDialog->onChosen = [this](int line) {
        if (line >= 0 && static_cast<std::size_t>(line) < checkedProblems_.size()) {
            goToProblem(checkedProblems_[static_cast<std::size_t>(line)]);
        }
    };
    checkLogDialog->setProblems(summary, lines);
    checkLogDialog->show();
    // Raising and activating bring the dialog to the front when it is already open behind the
    // window.
    checkLogDialog->raise();
    checkLogDialog->activateWindow();
}

void MainWindow::goToProblem(const Problem& problem) {
    // A station problem focuses its field on the station tab; any other shows its cell in the
    // entry grid.
    if (problem.row == Problem::kStationRow) {
        tabs->setCurrentWidget(stationTab_);
        stationTab_->focusField(problem.field);
        return;
    }
    tabs->setCurrentWidget(entryTab_);
    entryTab_->showCell(problem.column, problem.row);
}

}  // namespace lumivex
