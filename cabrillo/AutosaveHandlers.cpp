// The backup written in the background while "Autosave" is checked: every change of the log
// document (the station fields, the mode, the QSO rows) asks for a write, which builds the log
// exactly as the close does, from a copy, and leaves the window untouched.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

#include "app/MainWindow.h"
#include "cabrillo/Autosaver.h"
#include "cabrillo/core/CabrilloWriter.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/Encoding.h"
#include "platform/MaskEdit.h"
#include "platform/Memo.h"
#include "platform/MenuItem.h"
#include "platform/StatusBar.h"
#include "platform/StringGrid.h"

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
        [this]() -> Autosaver::BuildLines {
            syncStation();
            return [station = Log.station(), rows = Log.rows(), rowCount = Log.rowCount()] {
                return CabrilloLogLines(station, rows, rowCount);
            };
        },
        [this](const std::vector<std::string>& lines) { WriteBackupLines(lines); }, this);
    backupAutosaver->setObjectName(QStringLiteral("BackupAutosaver"));
    backupAutosaver->setEnabled(autosaveItem->isChecked());
    backupAutosaver->onWritten = [this](const std::string& error) {
        autosaveStatus->setText(error.empty() ? QString()
                                              : ToQt(std::string(kAutosaveFailed) + error));
    };

    // What the start loaded is the backup already: only later changes count.
    syncStation();
    autosaveTrigger_ = std::make_unique<AutosaveTrigger>(Log, *backupAutosaver);
}

void MainWindow::connectStation() {
    const auto changed = [this] { syncStation(); };
    for (Edit* edit : {callsignEdit, operatorsEdit, nameEdit, addressEdit1, addressEdit2,
                       addressEdit3, emailEdit}) {
        connect(edit, &QLineEdit::textChanged, this, changed);
    }
    connect(dateEdit, &QLineEdit::textChanged, this, changed);
    connect(soapboxMemo, &QPlainTextEdit::textChanged, this, changed);
    for (ComboBox* box : {contestBox, categoryBox, ownRegionBox}) {
        connect(box, &QComboBox::currentTextChanged, this, changed);
        connect(box, &QComboBox::editTextChanged, this, changed);
    }
    // The mode label has no change signal of its own: it changes with a picked contest and
    // with a loaded log, and both handlers bring the document up to date.
}

}  // namespace lumivex
