/*
 * Claims the current folder for the run through a FolderLock and turns each way the claim can fail
 * into text for the operator. A lock held by another program ends the start, while any other
 * failure explains its cause and asks whether to go on. Each message goes to standard error in
 * every case, and also into a box where HasScreen finds a real screen.
 */
#include "app/StartFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <cstdio>

#include "app/core/AppInfo.h"
#include "app/core/FolderLock.h"

namespace lumivex {

namespace {

// The program's name fills each %1, the folder in native form fills %2, and the backup file's name
// fills %3.
QString AlreadyRunningText(const QString& folder) {
    const QString program = QLatin1String(kProgramName);
    return QStringLiteral(
               "%1 is already running in this folder:\n%2\n\n"
               "Both would keep their log in the same \"%3\". Close the other %1 "
               "first, or start %1 from another folder.")
        .arg(program, QDir::toNativeSeparators(folder), QLatin1String(kBackupFileName));
}

// The four arguments fill %1 to %4 in the order given. The lock's cause is decoded as local 8-bit
// text.
QString UnlockedText(const QString& folder, const std::string& cause) {
    const QString program = QLatin1String(kProgramName);
    return QStringLiteral(
               "The folder %2 cannot be locked (%4), so %1 cannot tell whether another %1 "
               "runs in it. Both would keep their log in the same \"%3\", and the one closed "
               "last would replace the other's.")
        .arg(program, QDir::toNativeSeparators(folder), QLatin1String(kBackupFileName),
             QString::fromLocal8Bit(cause.c_str()));
}

// The offscreen and minimal platforms have no screen: a box there would wait for a click that
// never comes.
bool HasScreen() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace

std::unique_ptr<FolderLock> ClaimStartFolder(const AskGoOnUnlocked& ask) {
    auto lock = std::make_unique<FolderLock>(".");
    if (lock->state() == FolderLock::State::Held) {
        return lock;
    }
    if (lock->state() == FolderLock::State::HeldByAnother) {
        const QString text = AlreadyRunningText(QDir::currentPath());
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        if (HasScreen()) {
            QMessageBox::warning(nullptr, QApplication::applicationName(), text);
        }
        return nullptr;
    }
    // Reached for every lock state other than Held and HeldByAnother.
    const QString text = UnlockedText(QDir::currentPath(), lock->cause());
    const QString question = QStringLiteral("Go on without the lock?");
    std::fprintf(stderr, "%s %s\n", text.toLocal8Bit().constData(),
                 question.toLocal8Bit().constData());
    // Stays false when there is neither an ask nor a screen, so a run with no way to answer ends
    // here.
    bool goOn = false;
    if (ask) {
        goOn = ask((text + u' ' + question).toStdString());
    } else if (HasScreen()) {
        // No is the default button, so pressing Enter declines.
        goOn = QMessageBox::warning(nullptr, QApplication::applicationName(),
                                    text + QStringLiteral("\n\n") + question,
                                    QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::No) == QMessageBox::Yes;
    }
    if (!goOn) {
        std::fprintf(stderr, "%s ends without touching the folder.\n", kProgramName);
        return nullptr;
    }
    return lock;
}

}  // namespace lumivex
