// The backup written in the background while "Autosave" is checked: every change of the log
// document (the station data, the QSO rows) asks for a write, which builds the log exactly as
// the close does, from a copy of the document, and leaves the window untouched.
#include <QLabel>

#include "app/Unit1.h"
#include "cabrillo/Autosaver.h"
#include "cabrillo/core/CabrilloWriter.h"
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

void TForm1::connectAutosave() {
    AutosaveStatus = new QLabel(StatusBar1);
    AutosaveStatus->setObjectName(QStringLiteral("AutosaveStatus"));
    StatusBar1->addPermanentWidget(AutosaveStatus);

    BackupAutosaver = new Autosaver(
        [this]() -> Autosaver::BuildLines {
            const LogDocument& log = Session.log();
            return [station = log.station(), rows = log.rows(), rowCount = log.rowCount()] {
                return CabrilloLogLines(station, rows, rowCount);
            };
        },
        [this](const std::vector<std::string>& lines) { Session.writeBackup(lines); }, this);
    BackupAutosaver->setObjectName(QStringLiteral("BackupAutosaver"));
    BackupAutosaver->setEnabled(Autosave1->isChecked());
    BackupAutosaver->onWritten = [this](const std::string& error) {
        AutosaveStatus->setText(error.empty() ? QString()
                                              : ToQt(std::string(kAutosaveFailed) + error));
    };

    // What the start loaded is the backup already: only later changes count.
    autosaveTrigger_ = std::make_unique<AutosaveTrigger>(Session.log(), *BackupAutosaver);
}

}  // namespace lumivex
