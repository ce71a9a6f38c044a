// File > Export ADIF... in the window: the log as an ".adi" file for the operator's logbook.
#include <QFile>
#include <QFileDialog>
#include <chrono>
#include <filesystem>

#include "app/MainWindow.h"
#include "app/core/LogExchange.h"
#include "cabrillo/core/LogFile.h"
#include "platform/Encoding.h"
#include "platform/StatusProgress.h"

namespace lumivex {

namespace {
const QString kAdifFilter = QStringLiteral("*.adi (*.adi)");
const QString kAdifSuffix = QStringLiteral("adi");
const QString kExportDialogTitle = QStringLiteral("Export ADIF");
}  // namespace

void MainWindow::exportAdifChosen() {
    // The proposed name is log text, made of the callsign; the chosen one is a file name.
    const QString proposed = ToQt(ProposedAdifFileName(session.log().station().callsign));
    std::string fileName;
    if (askSaveFileName) {
        fileName = askSaveFileName(QFile::encodeName(proposed).toStdString());
    } else {
        QFileDialog dialog(this, kExportDialogTitle, QString(), kAdifFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(kAdifSuffix);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.selectFile(proposed);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            fileName = QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
        }
    }
    if (fileName.empty()) {
        return;
    }
    std::error_code error;
    if (std::filesystem::is_regular_file(fileName, error) && !confirmReplace(fileName)) {
        return;  // declined: nothing is written
    }
    const auto created = std::chrono::system_clock::time_point(
        std::chrono::milliseconds(clock().toMSecsSinceEpoch()));
    const StatusProgress::Following following(*progressBar);
    HeldLines lines;
    {
        const ProgressPart building(0, 2);
        lines = AdifOf(session.log(), created);
    }
    const ProgressPart writing(1, 2);
    SaveLogViews(fileName, lines.views());
}

}  // namespace lumivex
