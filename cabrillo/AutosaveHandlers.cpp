// The backup written in the background while "Autosave" is checked: every change of what the
// log is built from (the station fields the writer reads, the mode, the grid's cells and row
// count) asks for a write, which builds the log exactly as the close does, from a copy, and
// leaves the window untouched.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

#include "app/Unit1.h"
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
}  // namespace

void TForm1::connectAutosave() {
    AutosaveStatus = new QLabel(StatusBar1);
    AutosaveStatus->setObjectName(QStringLiteral("AutosaveStatus"));
    StatusBar1->addPermanentWidget(AutosaveStatus);

    BackupAutosaver = new Autosaver(
        [this]() -> Autosaver::BuildLines {
            return [station = ReadStationData(), grid = SG1->cells().snapshot()] {
                return CabrilloLogLines(station, grid);
            };
        },
        [this](const std::vector<std::string>& lines) { WriteBackupLines(lines); }, this);
    BackupAutosaver->setObjectName(QStringLiteral("BackupAutosaver"));
    BackupAutosaver->setEnabled(Autosave1->isChecked());
    BackupAutosaver->onWritten = [this](const std::string& error) {
        AutosaveStatus->setText(error.empty() ? QString()
                                              : ToQt(std::string(kAutosaveFailed) + error));
    };

    // What the start loaded is the backup already: only later changes count.
    seenGridRevision_ = SG1->cells().revision();
    seenMode_ = ModeLabel->text();

    const auto changed = [this] { BackupAutosaver->logChanged(); };
    for (Edit* edit : {CallsignEdit, OperatorsEdit, NameEdit, AddressEdit1, AddressEdit2,
                       AddressEdit3, EmailEdit}) {
        connect(edit, &QLineEdit::textChanged, this, changed);
    }
    connect(DateEdit, &QLineEdit::textChanged, this, changed);
    connect(SoapboxMemo, &QPlainTextEdit::textChanged, this, changed);
    for (ComboBox* box : {ContestComboBox, CategoryComboBox}) {
        connect(box, &QComboBox::currentTextChanged, this, changed);
        connect(box, &QComboBox::editTextChanged, this, changed);
    }
    SG1->onChange = [this] { gridChanged(); };
    // The mode label has no change signal of its own: it changes with a picked contest and
    // with a loaded log, so both are looked at once they are done.
    connect(ContestComboBox, &QComboBox::activated, this, [this] { modeMayHaveChanged(); });
    connect(Open1, &QAction::triggered, this, [this] { modeMayHaveChanged(); });
}

void TForm1::gridChanged() {
    // Renumbering the "#" column changes nothing that the log holds.
    const std::uint64_t revision = SG1->cells().revision();
    if (revision != seenGridRevision_) {
        seenGridRevision_ = revision;
        BackupAutosaver->logChanged();
    }
}

void TForm1::modeMayHaveChanged() {
    if (ModeLabel->text() != seenMode_) {
        seenMode_ = ModeLabel->text();
        BackupAutosaver->logChanged();
    }
}

}  // namespace lumivex
