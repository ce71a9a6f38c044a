// The backup in the window: restoring it at start, telling the operator what could not be read,
// and writing it on every close request.
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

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

bool AskInABox(QWidget* parent, const std::string& message) {
    QMessageBox box(QMessageBox::Warning, QLatin1String(kProgramName), ToQt(message),
                    QMessageBox::NoButton, parent);
    QPushButton* closeAnyway =
        box.addButton(QStringLiteral("Close anyway"), QMessageBox::AcceptRole);
    QPushButton* stay = box.addButton(QStringLiteral("Stay"), QMessageBox::RejectRole);
    box.setDefaultButton(stay);
    box.exec();
    return box.clickedButton() == closeAnyway;
}

}  // namespace

void TForm1::restoreBackup() {
    Backup::Start start = Session.startWithBackup(kBackupFileName);
    const BackupCondition condition = start.finding.condition;
    if (condition == BackupCondition::Whole || condition == BackupCondition::Damaged) {
        showLoaded(std::move(start.lines), start.log);
    }
    showBackupNotice(BackupNotice(kBackupFileName, start.finding));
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

bool TForm1::FormCloseQuery() {
    // A background write of the backup ends first, so that this one comes last.
    BackupAutosaver->waitForWrite();
    const bool written = RunReportingErrors([this] {
        BuildCabrilloLog();
        const std::string target = Session.writeBackup(CabrilloListBox->lines());
        if (target != kBackupFileName) {
            Tell(std::string("the log was written to ") + target + ", " + kBackupFileName +
                 " was left as it was");
        }
    });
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

bool TForm1::closeWithoutUsableBackup() {
    std::string failure;
    try {
        BuildCabrilloLog();
        Session.writeBackup(CabrilloListBox->lines());
        return true;  // the folder or pipe has gone meanwhile
    } catch (const Error& error) {
        failure = error.what();
    }
    const std::string question = "The backup cannot be written: " + ErrorBoxText(failure) +
                                 " Close anyway, losing what was typed in this run, or stay?";
    return AskCloseWithoutBackup ? AskCloseWithoutBackup(question) : AskInABox(this, question);
}

}  // namespace lumivex
