#include <QApplication>
#include <QFile>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/CloseRequests.h"
#include "app/MainWindow.h"
#include "app/StartFolder.h"
#include "app/core/AppInfo.h"
#include "app/core/CommandLine.h"
#include "app/core/FolderLock.h"
#include "platform/ErrorReporter.h"
#include "platform/core/Terminal.h"

int main(int argc, char* argv[]) {
    // A command runs without a window, and so without a display.
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    if (lumivex::IsCommand(arguments)) {
        using lumivex::IsTerminal;
        using lumivex::StandardStream;
        return lumivex::RunCommand(arguments, std::cout, std::cerr,
                                   {.output = IsTerminal(StandardStream::Output),
                                    .errors = IsTerminal(StandardStream::Error)});
    }
    // Wrong usage is told before Qt starts, so also where no display is.
    if (const auto problem = lumivex::WindowUsageProblem(arguments)) {
        std::cerr << "lumivex: " << *problem << "\n\n" << lumivex::UsageText();
        return lumivex::ExitStatus::Usage;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QLatin1String(lumivex::kProgramName));
    // Lets the desktop match the window to the installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(QLatin1String(lumivex::kApplicationId));
    QApplication::setWindowIcon(QIcon::fromTheme(QLatin1String(lumivex::kApplicationId)));

    // What is left once Qt took its own options: at most one file to open.
    const QStringList files = QApplication::arguments().mid(1);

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
        lumivex::RunReportingErrors([&] { form.openLog(fileName); });
    }
    const int status = QApplication::exec();
    // The window closes only once the backup is written, flushed to disk and closed: what is
    // left is memory, which the system takes back at once, where freeing a large log piece by
    // piece took longer than writing it.
    std::fflush(nullptr);
    std::_Exit(status);
}
