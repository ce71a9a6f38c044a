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

QString AlreadyRunningText(const QString& folder) {
    const QString program = QLatin1String(kProgramName);
    return QStringLiteral(
               "%1 is already running in this folder:\n%2\n\n"
               "Both would keep their log in the same \"%3\". Close the other %1 "
               "first, or start %1 from another folder.")
        .arg(program, QDir::toNativeSeparators(folder), QLatin1String(kBackupFileName));
}

// The offscreen and minimal platforms have no screen: a box there would wait for a click that
// never comes.
bool HasScreen() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace

std::unique_ptr<FolderLock> ClaimStartFolder() {
    auto lock = std::make_unique<FolderLock>(".");
    if (lock->state() != FolderLock::State::HeldByAnother) {
        return lock;
    }
    const QString text = AlreadyRunningText(QDir::currentPath());
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    if (HasScreen()) {
        QMessageBox::warning(nullptr, QApplication::applicationName(), text);
    }
    return nullptr;
}

}  // namespace lumivex
