// The Cabrillo log in the window: building it, loading a file and the file commands.
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <filesystem>

#include "app/Unit1.h"
#include "app/core/AppInfo.h"
#include "cabrillo/core/LogFile.h"
#include "platform/Edit.h"
#include "platform/Encoding.h"
#include "platform/ErrorReporter.h"
#include "platform/LineList.h"
#include "platform/StatusBar.h"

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

void TForm1::BuildCabrilloLog() {
    // The lines shown go first: a log of a million QSOs is not held twice while it is built.
    CabrilloListBox->setLines({});
    CabrilloListBox->setLines(Session.buildCabrilloLog());
}

void TForm1::OpenLog(const std::string& fileName) {
    LogSession::Loaded loaded = Session.open(fileName);
    showLoaded(std::move(loaded.lines), loaded.log);
}

void TForm1::showLoaded(std::vector<std::string> lines, const LoadedLog& log) {
    CabrilloListBox->setLines(std::move(lines));
    if (const auto preset = PresetOf(log.recognisedContest)) {
        RSTEdit->setText(preset->rst);
    }
    StatusBar1->setPanelText(0, log.regionCode);
    proposeSaveFileName();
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
        OpenLog(fileName);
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
