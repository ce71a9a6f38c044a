// The Cabrillo log in the window: building it, loading a file and the file commands.
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <filesystem>

#include "app/MainWindow.h"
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

StationData MainWindow::ReadStationData() const {
    StationData station;
    station.contest = contestBox->text();
    station.callsign = callsignEdit->text();
    station.category = categoryBox->text();
    station.operators = operatorsEdit->text();
    station.name = nameEdit->text();
    station.address = {addressEdit1->text(), addressEdit2->text(), addressEdit3->text()};
    station.email = emailEdit->text();
    // The lines as the operator typed them, however the memo wraps them on screen.
    const auto typedLines = soapboxMemo->paragraphs();
    for (std::size_t i = 0; i < station.soapbox.size() && i < typedLines.size(); ++i) {
        station.soapbox[i] = typedLines[i];
    }
    station.mode = FromQt(modeLabel->text());
    station.date = dateEdit->text();
    station.ownRegion = ownRegionBox->text();
    return station;
}

void MainWindow::syncStation() {
    Log.setStation(ReadStationData());
}

void MainWindow::showCabrilloLog() {
    syncStation();
    // The lines shown go first: a log of a million QSOs is not held twice while it is built.
    cabrilloList->setLines({});
    std::vector<std::string> lines;
    lumivex::BuildCabrilloLog(Log, lines);
    cabrilloList->setLines(std::move(lines));
}

void MainWindow::LoadLog(const std::string& fileName, LoadInto grid) {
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
        newChosen();
    }
    const LoadedLog log = ReadCabrilloLog(lines);
    applyLoadedLog(std::move(lines), log);
}

void MainWindow::applyLoadedLog(std::vector<std::string> lines, const LoadedLog& log) {
    cabrilloList->setLines(std::move(lines));
    if (const auto preset = PresetOf(log.recognisedContest)) {
        contestBox->setItemIndex(preset->contestItem);
        modeLabel->setText(ToQt(preset->mode));
        defaultRstEdit->setText(preset->rst);
    }
    callsignEdit->setText(log.callsign);
    operatorsEdit->setText(log.operators);
    if (log.categoryItem) {
        categoryBox->setItemIndex(*log.categoryItem);
    }
    nameEdit->setText(log.name);
    addressEdit1->setText(log.address[0]);
    addressEdit2->setText(log.address[1]);
    addressEdit3->setText(log.address[2]);
    emailEdit->setText(log.email);
    contestBox->setText(ContestBoxText(log.contest));
    soapboxMemo->setLines({log.soapbox.begin(), log.soapbox.end()});

    panelStatusBar->setPanelText(0, log.regionCode);
    const RegionSelection region = MatchRegionItem(log.regionCode, RegionItems());
    if (region.action == RegionAction::Select) {
        ownRegionBox->setItemIndex(region.item);
    } else if (region.action == RegionAction::Clear) {
        ownRegionBox->setItemIndex(-1);
    }

    WriteLoadedRows(Log, log.rows);
    if (log.date) {
        dateEdit->setText(*log.date);
    }
    if (log.mode) {
        modeLabel->setText(ToQt(*log.mode));
    }

    syncStation();
    proposeSaveFileName();
    LoadMultiplierTable();
}

void MainWindow::openChosen() {
    std::string fileName;
    if (askOpenFileName) {
        fileName = askOpenFileName();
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

void MainWindow::saveAsChosen() {
    const std::string fileName = chooseSaveFileName();
    if (!fileName.empty()) {
        saveLog(fileName);
    }
}

std::string MainWindow::chooseSaveFileName() {
    // The proposed name is log text, made of the callsign; the chosen one is a file name.
    const QString proposed = ToQt(saveFileName);
    std::string fileName;
    if (askSaveFileName) {
        fileName = askSaveFileName(FileSystemName(proposed));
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

bool MainWindow::confirmReplace(const std::string& fileName) {
    if (askReplaceFile) {
        return askReplaceFile(fileName);
    }
    const QString text = QStringLiteral("%1 already exists.\nDo you want to replace it?")
                             .arg(QFileInfo(ShownName(fileName)).fileName());
    return QMessageBox::question(this, kSaveDialogTitle, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void MainWindow::saveLog(const std::string& fileName) {
    SaveLogFile(fileName, cabrilloList->lines());
}

}  // namespace lumivex
