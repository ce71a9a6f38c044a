// The Cabrillo log in the window: building it, loading a file and the file commands.
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <filesystem>

#include "app/Unit1.h"
#include "app/core/AppInfo.h"
#include "cabrillo/core/CabrilloReader.h"
#include "cabrillo/core/CabrilloWriter.h"
#include "cabrillo/core/LoadApply.h"
#include "cabrillo/core/LogFile.h"
#include "log/core/StationLists.h"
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
const QString kSaveDialogTitle = QStringLiteral("Save Cabrillo Log");

// File names go to and come from the file system in its own encoding; they are not log text.
std::string FileSystemName(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

QString ShownName(const std::string& fileName) {
    return QFile::decodeName(QByteArray::fromStdString(fileName));
}

// Only a file is offered for replacing: a folder or a device of that name cannot be saved
// over, and the save reports that.
bool IsExistingFile(const std::string& fileName) {
    std::error_code error;
    return std::filesystem::is_regular_file(fileName, error);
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
    // The lines as the operator typed them, however the memo wraps them on screen.
    const auto typedLines = SoapboxMemo->paragraphs();
    for (std::size_t i = 0; i < station.soapbox.size() && i < typedLines.size(); ++i) {
        station.soapbox[i] = typedLines[i];
    }
    station.mode = FromQt(ModeLabel->text());
    station.date = DateEdit->text();
    station.ownRegion = MSGBox1->text();
    return station;
}

void TForm1::syncStation() {
    Log.setStation(ReadStationData());
}

void TForm1::BuildCabrilloLog() {
    syncStation();
    // The lines shown go first: a log of a million QSOs is not held twice while it is built.
    CabrilloListBox->setLines({});
    std::vector<std::string> lines;
    lumivex::BuildCabrilloLog(Log, lines);
    CabrilloListBox->setLines(std::move(lines));
}

void TForm1::LoadLog(const std::string& fileName, LoadInto grid) {
    // Reading the file is the only step that can fail, and it comes before any change.
    std::vector<std::string> lines = ReadLogFile(fileName);
    // A load into the grid as it stands (the start's) is where the undo history begins; it
    // records nothing of the load, cell by cell.
    struct PausedHistory {
        LogHistory* history;
        ~PausedHistory() {
            if (history) {
                history->resume();
            }
        }
    } paused{grid == LoadInto::CurrentGrid ? &History : nullptr};
    if (paused.history) {
        History.pause();
    } else {
        mnNewClick();
    }
    const LoadedLog log = ReadCabrilloLog(lines);
    applyLoadedLog(std::move(lines), log);
}

void TForm1::applyLoadedLog(std::vector<std::string> lines, const LoadedLog& log) {
    CabrilloListBox->setLines(std::move(lines));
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
    ContestComboBox->setText(ContestBoxText(log.contest));
    SoapboxMemo->setLines({log.soapbox.begin(), log.soapbox.end()});

    StatusBar1->setPanelText(0, log.regionCode);
    const RegionSelection region = MatchRegionItem(log.regionCode, RegionItems());
    if (region.action == RegionAction::Select) {
        MSGBox1->setItemIndex(region.item);
    } else if (region.action == RegionAction::Clear) {
        MSGBox1->setItemIndex(-1);
    }

    WriteLoadedRows(Log, log.rows);
    if (log.date) {
        DateEdit->setText(*log.date);
    }
    if (log.mode) {
        ModeLabel->setText(ToQt(*log.mode));
    }

    syncStation();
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
            fileName = FileSystemName(dialog.selectedFiles().constFirst());
        }
    }
    if (!fileName.empty()) {
        // Undone as one step, back to the rows before it.
        const LogStep step(History, "Open", cursorPlace(), [this] { return cursorPlace(); });
        LoadLog(fileName, LoadInto::EmptiedGrid);
    }
}

void TForm1::Save1Click() {
    const std::string fileName = chooseSaveFileName();
    if (!fileName.empty()) {
        SaveLog(fileName);
    }
}

std::string TForm1::chooseSaveFileName() {
    // The proposed name is log text, made of the callsign; the chosen one is a file name.
    const QString proposed = ToQt(SaveFileName);
    std::string fileName;
    if (AskSaveFileName) {
        fileName = AskSaveFileName(FileSystemName(proposed));
    } else {
        // The question before replacing a file comes below, the same for every way of choosing.
        QFileDialog dialog(this, kSaveDialogTitle, QString(), kLogFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(kDefaultSuffix);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.selectFile(proposed);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            fileName = FileSystemName(dialog.selectedFiles().constFirst());
        }
    }
    if (!fileName.empty() && IsExistingFile(fileName) && !confirmReplace(fileName)) {
        return {};  // declined: nothing is written
    }
    return fileName;
}

bool TForm1::confirmReplace(const std::string& fileName) {
    if (AskReplaceFile) {
        return AskReplaceFile(fileName);
    }
    const QString text = QStringLiteral("%1 already exists.\nDo you want to replace it?")
                             .arg(QFileInfo(ShownName(fileName)).fileName());
    return QMessageBox::question(this, kSaveDialogTitle, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void TForm1::SaveLog(const std::string& fileName) {
    SaveLogFile(fileName, CabrilloListBox->lines());
}

}  // namespace lumivex
