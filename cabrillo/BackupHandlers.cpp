// The backup in the window: restoring it at start, telling the operator what could not be read,
// and writing it on every close request.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>

#include "app/MainWindow.h"
#include "app/core/AppInfo.h"
#include "cabrillo/Autosaver.h"
#include "cabrillo/CabrilloTab.h"
#include "platform/Encoding.h"
#include "platform/ErrorReporter.h"
#include "platform/StatusProgress.h"
#include "platform/core/Errors.h"

namespace lumivex {

namespace {

// Also on the standard error, where a program started from a script or a test is read.
void Tell(const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", kProgramName, text.c_str());
}

MainWindow::BackupFailedChoice AskInABox(QWidget* parent, const std::string& message) {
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
        return MainWindow::BackupFailedChoice::SaveAs;
    }
    return box.clickedButton() == closeWithoutSaving
               ? MainWindow::BackupFailedChoice::CloseWithoutSaving
               : MainWindow::BackupFailedChoice::Stay;
}

bool ConfirmInABox(QWidget* parent, const std::string& question) {
    return QMessageBox::question(parent, QLatin1String(kProgramName), ToQt(question),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace

void MainWindow::restoreBackup() {
    showBeforeLargeBackup();
    BackupFinding finding;
    {
        const StatusProgress::Following following(*progressBar);
        Backup::Start start = session.startWithBackup(kBackupFileName);
        finding = start.finding;
        if (start.loaded) {
            // The close must not write over the backup what part of it the window took in.
            try {
                showLoaded(start.lines, start.log);
            } catch (const std::bad_alloc&) {
                finding = session.backup()->loadFailed("out of memory");
            } catch (const std::exception& error) {
                finding = session.backup()->loadFailed(error.what());
            }
        }
    }
    showBackupNotice(BackupNotice(kBackupFileName, finding));
}

void MainWindow::showBeforeLargeBackup() {
    // A QSO line takes some 60 bytes or more: a smaller file cannot hold a load that shows the
    // bar, and the window shows after the load as usual.
    constexpr std::uintmax_t kShortQsoLineBytes = 64;
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(kBackupFileName, error);
    if (error || bytes / kShortQsoLineBytes < StatusProgress::largeWork) {
        return;
    }
    show();
    // Until the window is on the screen, with nothing run but what shows it: no input, no
    // timer, no signal's close request comes in before the backup is loaded.
    constexpr QEventLoop::ProcessEventsFlags kOnlyShowing = QEventLoop::ExcludeUserInputEvents |
                                                            QEventLoop::ExcludeSocketNotifiers |
                                                            QEventLoop::X11ExcludeTimers;
    constexpr qint64 kLongestWaitMs = 500;
    QElapsedTimer waiting;
    waiting.start();
    while (windowHandle() != nullptr && !windowHandle()->isExposed() &&
           waiting.elapsed() < kLongestWaitMs) {
        QCoreApplication::processEvents(kOnlyShowing, 10);
    }
    repaint();
}

void MainWindow::showBackupNotice(const std::string& notice) {
    if (notice.empty()) {
        return;
    }
    Tell(notice);
    // Not modal: the window stays usable, and a close request goes through while it shows.
    backupNotice = new QMessageBox(QMessageBox::Warning, QLatin1String(kProgramName), ToQt(notice),
                                   QMessageBox::Ok, this);
    backupNotice->setObjectName(QStringLiteral("BackupNotice"));
    backupNotice->setModal(false);
    backupNotice->setWindowModality(Qt::NonModal);
    backupNotice->show();
}

void MainWindow::writeBackup() {
    const StatusProgress::Following following(*progressBar);
    // Built for the write alone: the tab builds its own lines when it is shown.
    const std::string target = session.writeBackup();
    if (target != kBackupFileName) {
        Tell(std::string("the log was written to ") + target + ", " + kBackupFileName +
             " was left as it was");
    }
}

bool MainWindow::writeBackupOnClose() {
    // A background write of the backup ends first, so that this one comes last.
    backupAutosaver->waitForWrite();
    const bool written = RunReportingErrors([this] { writeBackup(); });
    if (written) {
        backupAutosaver->logSaved();
    }
    return written;
}

void MainWindow::closeFromOutside() {
    closingFromOutside_ = true;
    close();
    closingFromOutside_ = false;
}

bool MainWindow::closeByOperator() {
    backupAutosaver->waitForWrite();
    std::string failure;
    try {
        writeBackup();
        backupAutosaver->logSaved();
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
            askWhenBackupFails ? askWhenBackupFails(message) : AskInABox(this, message);
        if (choice == BackupFailedChoice::Stay) {
            return false;
        }
        if (choice == BackupFailedChoice::CloseWithoutSaving) {
            const std::string question =
                "Close without saving? What was typed since the backup was last written is "
                "lost.";
            if (askCloseWithoutSaving ? askCloseWithoutSaving(question)
                                      : ConfirmInABox(this, question)) {
                return true;
            }
            continue;
        }
        const std::string fileName = chooseSaveFileName();
        if (!fileName.empty() && RunReportingErrors([&] {
                cabrilloTab_->showLog();  // what is saved is the log as it is now
                saveLog(fileName);
            })) {
            Tell("the log was saved to " + fileName + ", " + kBackupFileName +
                 " was not written: the next start does not find it there");
            return true;
        }
    }
}

}  // namespace lumivex
