// The log check in the window: "Check Log..." lists what the contest's checker would reject
// and what is worth a look, and dupes are told as the operator leaves a call.
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include "app/MainWindow.h"
#include "check/CheckLogDialog.h"
#include "check/core/DupeIndex.h"
#include "check/core/LogCheck.h"
#include "entry/core/LoggingWindow.h"
#include "log/core/QsoColumns.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/Encoding.h"
#include "platform/GridModel.h"
#include "platform/MaskEdit.h"
#include "platform/Memo.h"
#include "platform/StatusBar.h"
#include "platform/StringGrid.h"

namespace lumivex {

namespace {

// One line of the list: the severity, the column's caption as the grid names it, the text.
QString ProblemLine(const Problem& problem, const QAbstractItemModel& grid) {
    const QString severity = problem.severity == Problem::Severity::Error
                                 ? QStringLiteral("Error")
                                 : QStringLiteral("Warning");
    if (problem.row == Problem::kStationRow) {
        return severity + QStringLiteral(":  ") + ToQt(problem.text);
    }
    const QString column = grid.headerData(problem.column, Qt::Horizontal).toString();
    return severity + QStringLiteral(":  ") + column + QStringLiteral(":  ") + ToQt(problem.text);
}

// Redraws the dupe marks after every change of the rows: a change of one call may make another
// row a dupe or none.
class DupeMarks : public LogObserver {
  public:
    DupeMarks(LogDocument& log, StringGrid& grid) : log_(log), grid_(grid) {
        log_.addObserver(this);
    }
    ~DupeMarks() override { log_.removeObserver(this); }
    DupeMarks(const DupeMarks&) = delete;
    DupeMarks& operator=(const DupeMarks&) = delete;

    void tableChanged(const LogChange& change) override {
        if (change.kind != LogChange::Kind::Station) {
            grid_.marksChanged();
            if (onRowsChanged) {
                onRowsChanged(change);
            }
        }
    }

    // After the marks were redrawn; the dupe index has followed the change by then.
    std::function<void(const LogChange&)> onRowsChanged;

  private:
    LogDocument& log_;
    StringGrid& grid_;
};

}  // namespace

void MainWindow::connectDupes() {
    auto marks = std::make_unique<DupeMarks>(session.log(), *qsoGrid);
    marks->onRowsChanged = [this](const LogChange& change) { recheckToldDupe(change); };
    dupeMarks_ = std::move(marks);

    dupeStatus = new QLabel(panelStatusBar);
    dupeStatus->setObjectName(QStringLiteral("DupeStatus"));
    dupeStatus->setAccessibleName(QStringLiteral("Dupe"));
    panelStatusBar->addPermanentWidget(dupeStatus);

    qsoGrid->setCellMark([this](int column, int row) -> QString {
        if (column != QsoColumn::Call || row >= session.log().rowCount()) {
            return {};
        }
        const auto dupe = session.dupes().dupeOf(row);
        return dupe ? ToQt(DupeStatusText(session.log().cell(QsoColumn::Call, row), *dupe))
                    : QString();
    });
    qsoGrid->onCellLeft = [this](int column, int row) {
        if (column == QsoColumn::Call) {
            tellDupeOfRow(row);
        }
    };
    connect(callEdit, &QLineEdit::textChanged, this, [this] { markTypedDupe(); });
    connect(band80Button, &QToolButton::toggled, this, [this] { markTypedDupe(); });
}

void MainWindow::tellDupeOfRow(int row) {
    const auto dupe = row < session.log().rowCount() ? session.dupes().dupeOf(row) : std::nullopt;
    dupeStatus->setText(dupe ? ToQt(DupeStatusText(session.log().cell(QsoColumn::Call, row), *dupe))
                             : QString());
    dupeToldRow_ = dupe ? row : -1;
}

void MainWindow::recheckToldDupe(const LogChange& change) {
    if (dupeToldRow_ < 0) {
        if (!callEdit->text().empty()) {
            markTypedDupe();  // the QSO it duplicated may have gone
        }
        return;
    }
    // The told row follows rows that come and go above it; gone itself, nothing is told.
    int row = dupeToldRow_;
    switch (change.kind) {
        case LogChange::Kind::RowsInserted:
            row += change.first <= row ? change.count() : 0;
            break;
        case LogChange::Kind::RowsRemoved:
            row = change.last < row ? row - change.count() : change.first <= row ? -1 : row;
            break;
        case LogChange::Kind::Reset:
            row = -1;
            break;
        default:
            break;
    }
    if (row < 0) {
        dupeStatus->clear();
        dupeToldRow_ = -1;
    } else {
        tellDupeOfRow(row);  // corrected, or its first QSO deleted: no longer a dupe
    }
}

void MainWindow::markTypedDupe() {
    std::optional<Dupe> dupe;
    if (const auto place = NextAppendPlace(session.log(), band80Button->isChecked())) {
        dupe = session.dupes().find(place->frequency, callEdit->text(), place->row);
    }
    const QString text = dupe ? ToQt(DupeStatusText(callEdit->text(), *dupe)) : QString();
    callEdit->setProperty("dupe", dupe.has_value());
    const auto [markBackground, markText] = MarkColoursOf(QApplication::palette(callEdit));
    callEdit->setStyleSheet(dupe ? QStringLiteral("QLineEdit { background: %1; color: %2; }")
                                       .arg(markBackground.name(), markText.name())
                                 : QString());
    callEdit->setAccessibleDescription(text);
    callEdit->setToolTip(text);
    // An emptied edit (after an append) leaves what the status bar told about that QSO.
    if (!callEdit->text().empty()) {
        dupeStatus->setText(text);
        dupeToldRow_ = -1;
    }
}

void MainWindow::checkLogChosen() {
    const std::vector<Problem> problems = session.check();
    int errors = 0;
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(problems.size()));
    for (const Problem& problem : problems) {
        errors += problem.severity == Problem::Severity::Error ? 1 : 0;
        lines.push_back(ProblemLine(problem, *qsoGrid->model()));
    }
    const int warnings = static_cast<int>(problems.size()) - errors;
    const QString summary =
        problems.empty() ? QStringLiteral("No problems found in %1 QSOs.").arg(session.qsoCount())
                         : QStringLiteral(
                               "%1 error(s) and %2 warning(s) in %3 QSOs. Choose a line to go "
                               "to its cell.")
                               .arg(errors)
                               .arg(warnings)
                               .arg(session.qsoCount());

    if (!checkLogDialog) {
        checkLogDialog = new CheckLogDialog(this);
    }
    checkedProblems_ = problems;
    checkLogDialog->onChosen = [this](int line) {
        if (line >= 0 && static_cast<std::size_t>(line) < checkedProblems_.size()) {
            goToProblem(checkedProblems_[static_cast<std::size_t>(line)]);
        }
    };
    checkLogDialog->setProblems(summary, lines);
    checkLogDialog->show();
    checkLogDialog->raise();
    checkLogDialog->activateWindow();
}

void MainWindow::goToProblem(const Problem& problem) {
    if (problem.row == Problem::kStationRow) {
        tabs->setCurrentWidget(stationPage);
        QWidget* field = nullptr;
        switch (problem.field) {
            case StationField::Contest:
            case StationField::Mode:  // the mode follows the contest picked
                field = contestBox;
                break;
            case StationField::Callsign:
                field = callsignEdit;
                break;
            case StationField::Name:
                field = nameEdit;
                break;
            case StationField::Address1:
                field = addressEdit1;
                break;
            case StationField::Address2:
                field = addressEdit2;
                break;
            case StationField::Address3:
                field = addressEdit3;
                break;
            case StationField::Email:
                field = emailEdit;
                break;
            case StationField::Soapbox1:
            case StationField::Soapbox2:
            case StationField::Soapbox3:
            case StationField::Soapbox4:
                field = soapboxMemo;
                break;
            case StationField::Date:
                field = dateEdit;
                break;
            default:
                break;
        }
        if (field) {
            field->setFocus();
        }
        return;
    }
    tabs->setCurrentWidget(logPage);
    qsoGrid->cells().setCursor(problem.column, problem.row);
    qsoGrid->setFocus();
}

}  // namespace lumivex
