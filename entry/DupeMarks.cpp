// Dupes as the operator meets them on the tab: marked in the grid's call cells, told in the
// status bar as a call is left, and marked in the logging window's call edit while it is typed.
#include <QApplication>
#include <QLabel>
#include <QToolButton>

#include "app/core/LogSession.h"
#include "check/core/DupeIndex.h"
#include "entry/LogEntryTab.h"
#include "entry/core/LoggingWindow.h"
#include "log/core/QsoColumns.h"
#include "platform/Edit.h"
#include "platform/Encoding.h"
#include "platform/GridModel.h"
#include "platform/StringGrid.h"

namespace lumivex {

namespace {

// Follows every change of the log: the station data's mode into its label, and the dupe marks
// redrawn after a change of the rows, as a change of one call may make another row a dupe or
// none.
class LogWatch : public LogObserver {
  public:
    LogWatch(LogDocument& log, std::function<void()> stationChanged,
             std::function<void(const LogChange&)> rowsChanged)
        : log_(log),
          stationChanged_(std::move(stationChanged)),
          rowsChanged_(std::move(rowsChanged)) {
        log_.addObserver(this);
    }
    ~LogWatch() override { log_.removeObserver(this); }
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    void tableChanged(const LogChange& change) override {
        if (change.kind == LogChange::Kind::Station) {
            stationChanged_();
        } else {
            rowsChanged_(change);
        }
    }

  private:
    LogDocument& log_;
    std::function<void()> stationChanged_;
    std::function<void(const LogChange&)> rowsChanged_;
};

}  // namespace

void LogEntryTab::followLog() {
    const auto showMode = [this] { modeLabel_->setText(ToQt(session_.log().station().mode)); };
    logWatch_ =
        std::make_unique<LogWatch>(session_.log(), showMode, [this](const LogChange& change) {
            // The dupe index has followed the change by now.
            qsoGrid_->marksChanged();
            recheckToldDupe(change);
        });
    showMode();
}

void LogEntryTab::connectDupes() {
    qsoGrid_->setCellMark([this](int column, int row) -> QString {
        if (column != QsoColumn::Call || row >= session_.log().rowCount()) {
            return {};
        }
        const auto dupe = session_.dupes().dupeOf(row);
        return dupe ? ToQt(DupeStatusText(session_.log().cell(QsoColumn::Call, row), *dupe))
                    : QString();
    });
    qsoGrid_->onCellLeft = [this](int column, int row) {
        if (column == QsoColumn::Call) {
            tellDupeOfRow(row);
        } else if (column == QsoColumn::Date) {
            session_.expandDateCell(row);
        }
    };
    connect(callEdit_, &QLineEdit::textChanged, this, [this] { markTypedDupe(); });
    connect(band80Button_, &QToolButton::toggled, this, [this] { markTypedDupe(); });
}

void LogEntryTab::tellDupeOfRow(int row) {
    const auto dupe = row < session_.log().rowCount() ? session_.dupes().dupeOf(row) : std::nullopt;
    host_.showDupe(dupe ? ToQt(DupeStatusText(session_.log().cell(QsoColumn::Call, row), *dupe))
                        : QString());
    dupeToldRow_ = dupe ? row : -1;
}

void LogEntryTab::recheckToldDupe(const LogChange& change) {
    if (dupeToldRow_ < 0) {
        if (!callEdit_->text().empty()) {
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
        host_.showDupe({});
        dupeToldRow_ = -1;
    } else {
        tellDupeOfRow(row);  // corrected, or its first QSO deleted: no longer a dupe
    }
}

void LogEntryTab::markTypedDupe() {
    std::optional<Dupe> dupe;
    if (const auto place = NextAppendPlace(session_.log(), band80Button_->isChecked())) {
        dupe = session_.dupes().find(place->frequency, callEdit_->text(), place->row);
    }
    const QString text = dupe ? ToQt(DupeStatusText(callEdit_->text(), *dupe)) : QString();
    callEdit_->setProperty("dupe", dupe.has_value());
    const auto [markBackground, markText] = MarkColoursOf(QApplication::palette(callEdit_));
    callEdit_->setStyleSheet(dupe ? QStringLiteral("QLineEdit { background: %1; color: %2; }")
                                        .arg(markBackground.name(), markText.name())
                                  : QString());
    callEdit_->setAccessibleDescription(text);
    callEdit_->setToolTip(text);
    // An emptied edit (after an append) leaves what the status bar told about that QSO.
    if (!callEdit_->text().empty()) {
        host_.showDupe(text);
        dupeToldRow_ = -1;
    }
}

}  // namespace lumivex
