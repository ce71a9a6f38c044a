#include <unistd.h>
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/CloseRequests.h"
#include "app/StartFolder.h"
#include "app/MainWindow.h"
#include "app/core/AppInfo.h"
#include "app/core/CommandLine.h"
#include "app/core/FolderLock.h"
#include "platform/ErrorReporter.h"

namespace {

// A large log is memory touched a few hundred megabytes at a time, and where the system hands
// out huge pages only on request, each first touch of a small page is costly. The C library
// asks for huge pages when its setting says so; the setting counts only from the start of a
// program, so the program starts itself once more with it. A setting already made is kept.
void StartAgainWithHugePages(char* argv[]) {
    if (std::getenv("GLIBC_TUNABLES") != nullptr) {
        return;
    }
    ::setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1", 1);
    ::execv("/proc/self/exe", argv);
    // Without a new start the program runs on as it is.
}

}  // namespace

int main(int argc, char* argv[]) {
    StartAgainWithHugePages(argv);
    // A command runs without a window, and so without a display.
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    if (lumivex::IsCommand(arguments)) {
        return lumivex::RunCommand(arguments, std::cout, std::cerr);
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QLatin1String(lumivex::kProgramName));
    // Lets the desktop match the window to the installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(QLatin1String(lumivex::kApplicationId));
    QApplication::setWindowIcon(QIcon::fromTheme(QLatin1String(lumivex::kApplicationId)));

    // What is left once Qt took its own options: at most one file to open.
    QStringList files = QApplication::arguments().mid(1);
    for (const QString& argument : files) {
        if (argument.startsWith(u'-')) {
            std::cerr << "lumivex: unknown option '" << argument.toStdString()
                      << "'\nTry 'lumivex --help'.\n";
            return lumivex::ExitStatus::Usage;
        }
    }
    if (files.size() > 1) {
        std::cerr << "lumivex: the window opens one file at most\nTry 'lumivex --help'.\n";
        return lumivex::ExitStatus::Usage;
    }

    // Held until the program ends, so that no second window opens over the same backup.
    const auto folderLock = lumivex::ClaimStartFolder();
    if (!folderLock) {
        return EXIT_FAILURE;
    }

    lumivex::MainWindow form;
    lumivex::RouteCloseRequestsTo(form);
    form.show();
    if (!files.isEmpty()) {
        // As File > Open does: a file that cannot be read says so and changes nothing.
        const std::string fileName = QFile::encodeName(files.front()).toStdString();
        lumivex::RunReportingErrors(
            [&] { form.LoadLog(fileName, lumivex::MainWindow::LoadInto::EmptiedGrid); });
    }
    return QApplication::exec();
}
