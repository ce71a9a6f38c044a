// The backup in the window: restoring it at start, telling the operator what could not be read,
// and writing it on every close request.
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <new>

#include "app/Unit1.h"
#include "app/core/AppInfo.h"
#include "cabrillo/Autosaver.h"
#include "platform/Encoding.h"
#include "platform/ErrorReporter.h"
#include "platform/LineList.h"
#include "platform/core/Errors.h"

namespace lumivex {

namespace {

// Also on the standard error, where a program started from a script or a test is read.
void Tell(const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", kProgramName, text.c_str());
}

TForm1::BackupFailedChoice AskInABox(QWidget* parent, const std::string& message) {
    QMessageBox box(QMessageBox::Warning, QLatin1String(kProgramName), ToQt(message),
                    QMessageBox::NoButton, parent);
    QPushButton* saveAs = box.addButton(QStringLiteral("Save As..."), QMessageBox::AcceptRole);
    QPushButton* closeWithoutSaving =
        box.addButton(QStringLiteral("Close without saving"), QMessageBox::DestructiveRole);
    QPushButton* stay = box.addButton(QStringLiteral("Stay"), QMessageBox::RejectRole);
    box.setDefaultButton(stay);
    box.setEscapeButton(stay);
    box.exec();
    if (box.clickedButton() == saveAs) {
        return TForm1::BackupFailedChoice::SaveAs;
    }
    return box.clickedButton() == closeWithoutSaving
               ? TForm1::BackupFailedChoice::CloseWithoutSaving
               : TForm1::BackupFailedChoice::Stay;
}

bool ConfirmInABox(QWidget* parent, const std::string& question) {
    return QMessageBox::question(parent, QLatin1String(kProgramName), ToQt(question),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace

void TForm1::restoreBackup() {
    Backup::Start start = BackupFile->ReadAtStart();
    BackupFinding finding = start.finding;
    if (start.loaded) {
        // The close must not write over the backup what part of it the window took in.
        try {
            applyLoadedLog(std::move(start.lines), start.log);
        } catch (const std::bad_alloc&) {
            finding = BackupFile->loadFailed("out of memory");
        } catch (const std::exception& error) {
            finding = BackupFile->loadFailed(error.what());
        }
    }
    showBackupNotice(BackupNotice(kBackupFileName, finding));
}

void TForm1::showBackupNotice(const std::string& notice) {
    if (notice.empty()) {
        return;
    }
    Tell(notice);
    // Not modal: the window stays usable, and a close request goes through while it shows.
    BackupNoticeBox = new QMessageBox(QMessageBox::Warning, QLatin1String(kProgramName),
                                      ToQt(notice), QMessageBox::Ok, this);
    BackupNoticeBox->setObjectName(QStringLiteral("BackupNotice"));
    BackupNoticeBox->setModal(false);
    BackupNoticeBox->setWindowModality(Qt::NonModal);
    BackupNoticeBox->show();
}

std::string TForm1::WriteBackupLines(const std::vector<std::string>& lines) {
    return BackupFile->replace(lines);
}

void TForm1::writeBackup() {
    BuildCabrilloLog();
    const std::string target = WriteBackupLines(CabrilloListBox->lines());
    if (target != kBackupFileName) {
        Tell(std::string("the log was written to ") + target + ", " + kBackupFileName +
             " was left as it was");
    }
}

bool TForm1::FormCloseQuery() {
    // A background write of the backup ends first, so that this one comes last.
    BackupAutosaver->waitForWrite();
    const bool written = RunReportingErrors([this] { writeBackup(); });
    if (written) {
        BackupAutosaver->logSaved();
    }
    return written;
}

void TForm1::CloseFromOutside() {
    closingFromOutside_ = true;
    close();
    closingFromOutside_ = false;
}

bool TForm1::closeByOperator() {
    BackupAutosaver->waitForWrite();
    std::string failure;
    try {
        writeBackup();
        BackupAutosaver->logSaved();
        return true;
    } catch (const std::exception& error) {
        failure = ErrorBoxText(error.what());
    }
    const std::string message =
        "The backup cannot be written: " + failure +
        " Save the log in another place, close without saving (what was typed since the "
        "backup was last written is lost), or stay?";
    Tell(message);
    while (true) {
        const BackupFailedChoice choice =
            AskWhenBackupFails ? AskWhenBackupFails(message) : AskInABox(this, message);
        if (choice == BackupFailedChoice::Stay) {
            return false;
        }
        if (choice == BackupFailedChoice::CloseWithoutSaving) {
            const std::string question =
                "Close without saving? What was typed since the backup was last written is "
                "lost.";
            if (AskCloseWithoutSaving ? AskCloseWithoutSaving(question)
                                      : ConfirmInABox(this, question)) {
                return true;
            }
            continue;
        }
        const std::string fileName = chooseSaveFileName();
        if (!fileName.empty() && RunReportingErrors([&] { SaveLog(fileName); })) {
            Tell("the log was saved to " + fileName + ", " + kBackupFileName +
                 " was not written: the next start does not find it there");
            return true;
        }
    }
}

}  // namespace lumivex
