// The backup written in the background while "Autosave" is checked: every change of the log
// document (the station data, the QSO rows) asks for a write, which writes the log exactly as
// the close does, from a copy of the document, and leaves the window untouched.
#include <QLabel>

#include "app/MainWindow.h"
#include "app/core/SentLog.h"
#include "cabrillo/Autosaver.h"
#include "cabrillo/core/LogFile.h"
#include "platform/Encoding.h"
#include "platform/MenuItem.h"
#include "platform/StatusBar.h"

namespace lumivex {

namespace {
constexpr std::string_view kAutosaveFailed = "Autosave failed: ";

// Asks for a write after every change of the log; renumbering the "#" column is none.
class AutosaveTrigger : public LogObserver {
  public:
    AutosaveTrigger(LogDocument& log, Autosaver& autosaver)
        : log_(log), autosaver_(autosaver), seen_(log.revision()) {
        log_.addObserver(this);
    }
    ~AutosaveTrigger() override { log_.removeObserver(this); }
    AutosaveTrigger(const AutosaveTrigger&) = delete;
    AutosaveTrigger& operator=(const AutosaveTrigger&) = delete;

    void tableChanged(const LogChange&) override {
        if (log_.revision() != seen_) {
            seen_ = log_.revision();
            autosaver_.logChanged();
        }
    }

  private:
    LogDocument& log_;
    Autosaver& autosaver_;
    std::uint64_t seen_;
};
}  // namespace

void MainWindow::connectAutosave() {
    autosaveStatus = new QLabel(panelStatusBar);
    autosaveStatus->setObjectName(QStringLiteral("AutosaveStatus"));
    panelStatusBar->addPermanentWidget(autosaveStatus);

    backupAutosaver = new Autosaver(
        [this]() -> Autosaver::Write {
            const LogDocument& log = session.log();
            return [backup = session.backup(), station = log.station(), rows = log.rows(),
                    rowCount = log.rowCount(), table = session.multipliers()]() mutable {
                LogDocument copy;
                copy.setStation(std::move(station));
                copy.replaceRows(std::move(rows), rowCount);
                // Written as the lines are made: the log is never held twice beside the copy.
                backup->replaceFrom([&](const LineSink& take) {
                    ForEachCabrilloLine(copy, ClaimsOf(copy, table), take);
                });
            };
        },
        this);
    backupAutosaver->setObjectName(QStringLiteral("BackupAutosaver"));
    backupAutosaver->setEnabled(autosaveItem->isChecked());
    backupAutosaver->onWritten = [this](const std::string& error) {
        autosaveStatus->setText(error.empty() ? QString()
                                              : ToQt(std::string(kAutosaveFailed) + error));
    };

    // What the start loaded is the backup already: only later changes count.
    autosaveTrigger_ = std::make_unique<AutosaveTrigger>(session.log(), *backupAutosaver);
}

}  // namespace lumivex
