// The Cabrillo log in the window: building it, loading a file and the file commands.
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <filesystem>

#include "app/MainWindow.h"
#include "app/core/AppInfo.h"
#include "cabrillo/CabrilloTab.h"
#include "cabrillo/core/LogFile.h"
#include "platform/Edit.h"
#include "platform/Encoding.h"
#include "platform/ErrorReporter.h"
#include "platform/StatusBar.h"
#include "platform/StatusProgress.h"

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

void MainWindow::openLog(const std::string& fileName) {
    const StatusProgress::Following following(*progressBar);
    LogSession::Loaded loaded = session.open(fileName);
    showLoaded(loaded.lines, loaded.log);
}

void MainWindow::showLoaded(const LogLines& lines, const LoadedLog& log) {
    cabrilloTab_->showLoadedLines(lines);
    if (const auto preset = PresetOf(log.recognisedContest)) {
        entryTab_->setDefaultRst(preset->rst);
    }
    panelStatusBar->setPanelText(0, log.regionCode);
    proposeSaveFileName();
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
        openLog(fileName);
    }
}

void MainWindow::saveAsChosen() {
    // What is saved is the log as it is now, as the "Cabrillo log" tab shows it.
    {
        const StatusProgress::Following following(*progressBar);
        cabrilloTab_->showLog();
    }
    if (!confirmSaveDespiteErrors()) {
        checkLogChosen();
        return;
    }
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

bool MainWindow::confirmSaveDespiteErrors() {
    const std::vector<Problem> problems = [this] {
        const StatusProgress::Following following(*progressBar);
        return session.check();
    }();
    const auto errors = std::count_if(problems.begin(), problems.end(), [](const Problem& p) {
        return p.severity == Problem::Severity::Error;
    });
    if (errors == 0) {
        return true;  // warnings alone do not stop a save
    }
    const std::string question =
        "The log check finds " + std::to_string(errors) + (errors == 1 ? " error" : " errors") +
        " that the contest's checker may reject. Save anyway, or show the problems?";
    if (askSaveWithErrors) {
        return askSaveWithErrors(question);
    }
    QMessageBox box(QMessageBox::Warning, kSaveDialogTitle, ToQt(question), QMessageBox::NoButton,
                    this);
    QPushButton* saveAnyway = box.addButton(QStringLiteral("Save anyway"), QMessageBox::AcceptRole);
    QPushButton* showProblems =
        box.addButton(QStringLiteral("Show problems"), QMessageBox::RejectRole);
    box.setDefaultButton(showProblems);
    box.setEscapeButton(showProblems);
    box.exec();
    return box.clickedButton() == saveAnyway;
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
    const StatusProgress::Following following(*progressBar);
    SaveLogViews(fileName, cabrilloTab_->lines().views());
}

}  // namespace lumivex
