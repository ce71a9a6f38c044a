// The Cabrillo log in the window: building it, loading a file, the file commands and the
// backup written on every close request.
#include <QFileDialog>
#include <QLabel>

#include "app/AppInfo.h"
#include "app/Unit1.h"
#include "app/core/StationLists.h"
#include "cabrillo/Autosaver.h"
#include "cabrillo/core/CabrilloReader.h"
#include "cabrillo/core/CabrilloWriter.h"
#include "cabrillo/core/LogFile.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/Encoding.h"
#include "platform/ErrorReporter.h"
#include "platform/LineList.h"
#include "platform/MaskEdit.h"
#include "platform/Memo.h"
#include "platform/StatusBar.h"
#include "platform/StringGrid.h"
#include "platform/core/Text.h"

namespace lumivex {

namespace {
const QString kLogFilter = QStringLiteral("*.log (*.log)");
const QString kDefaultSuffix = QStringLiteral("log");

// Tag values come back trimmed, so the two contest names that end in a blank would lose it
// on every load and the next backup would differ from the last. A value that is such an item
// without its blank gives the item back whole.
std::string ContestTextOf(const std::string& loaded) {
    for (const auto& item : ContestItems()) {
        if (item != loaded && Trim(item) == loaded) {
            return item;
        }
    }
    return loaded;
}
}  // namespace

StationData TForm1::ReadStationData() const {
    StationData station;
    station.contest = ContestComboBox->text();
    station.callsign = CallsignEdit->text();
    station.category = CategoryComboBox->text();
    station.operators = OperatorsEdit->text();
    station.name = NameEdit->text();
    station.address = {AddressEdit1->text(), AddressEdit2->text(), AddressEdit3->text()};
    station.email = EmailEdit->text();
    const auto memoLines = SoapboxMemo->lines();
    for (std::size_t i = 0; i < station.soapbox.size() && i < memoLines.size(); ++i) {
        station.soapbox[i] = memoLines[i];
    }
    station.mode = FromQt(ModeLabel->text());
    station.date = DateEdit->text();
    return station;
}

void TForm1::BuildCabrilloLog() {
    std::vector<std::string> lines;
    {
        const GridUpdate update(SG1->cells());
        lumivex::BuildCabrilloLog(ReadStationData(), SG1->cells(), lines);
    }
    CabrilloListBox->setLines(std::move(lines));
}

void TForm1::LoadLog(const std::string& fileName) {
    // Reading the file is the only step that can fail, and it comes before any change.
    CabrilloListBox->setLines(ReadLogFile(fileName));
    const LoadedLog log = ReadCabrilloLog(CabrilloListBox->lines());

    if (const auto preset = PresetOf(log.recognisedContest)) {
        ContestComboBox->setItemIndex(preset->contestItem);
        ModeLabel->setText(ToQt(preset->mode));
        RSTEdit->setText(preset->rst);
    }
    CallsignEdit->setText(log.callsign);
    OperatorsEdit->setText(log.operators);
    if (log.categoryItem) {
        CategoryComboBox->setItemIndex(*log.categoryItem);
    }
    NameEdit->setText(log.name);
    AddressEdit1->setText(log.address[0]);
    AddressEdit2->setText(log.address[1]);
    AddressEdit3->setText(log.address[2]);
    EmailEdit->setText(log.email);
    ContestComboBox->setText(ContestTextOf(log.contest));
    SoapboxMemo->setLines({log.soapbox.begin(), log.soapbox.end()});

    StatusBar1->setPanelText(0, log.regionCode);
    const RegionSelection region = MatchRegionItem(log.regionCode, RegionItems());
    if (region.action == RegionAction::Select) {
        MSGBox1->setItemIndex(region.item);
    } else if (region.action == RegionAction::Clear) {
        MSGBox1->setItemIndex(-1);
    }

    {
        const GridUpdate update(SG1->cells());
        WriteLoadedRows(SG1->cells(), log.rows);
    }
    if (log.date) {
        DateEdit->setText(*log.date);
    }
    if (log.mode) {
        ModeLabel->setText(ToQt(*log.mode));
    }

    proposeSaveFileName();
    LoadMultiplierTable();
}

void TForm1::Open1Click() {
    std::string fileName;
    if (AskOpenFileName) {
        fileName = AskOpenFileName();
    } else {
        // The dialog accepts a name that does not exist; the load then reports it.
        QFileDialog dialog(this, QString(), QString(), kLogFilter);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(kDefaultSuffix);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            fileName = FromQt(dialog.selectedFiles().constFirst());
        }
    }
    if (!fileName.empty()) {
        LoadLog(fileName);
    }
}

void TForm1::Save1Click() {
    std::string fileName;
    if (AskSaveFileName) {
        fileName = AskSaveFileName(SaveFileName);
    } else {
        QFileDialog dialog(this, QStringLiteral("Save Cabrillo Log"), QString(), kLogFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(kDefaultSuffix);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.selectFile(ToQt(SaveFileName));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            fileName = FromQt(dialog.selectedFiles().constFirst());
        }
    }
    if (!fileName.empty()) {
        SaveLog(fileName);
    }
}

void TForm1::SaveLog(const std::string& fileName) {
    SaveLogFile(fileName, CabrilloListBox->lines());
}

void TForm1::WriteBackupLines(const std::vector<std::string>& lines) {
    SaveLogFile(kBackupFileName, lines);
}

bool TForm1::FormCloseQuery() {
    // A background write of the backup ends first, so that this one comes last.
    BackupAutosaver->waitForWrite();
    const bool written = RunReportingErrors([this] {
        BuildCabrilloLog();
        WriteBackupLines(CabrilloListBox->lines());
    });
    if (written) {
        BackupAutosaver->logSaved();
    }
    return written;
}

}  // namespace lumivex
