#include <QApplication>
#include <QIcon>
#include <cstdlib>

#include "app/AppInfo.h"
#include "app/CloseRequests.h"
#include "app/StartFolder.h"
#include "app/Unit1.h"
#include "app/core/FolderLock.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QLatin1String(lumivex::kProgramName));
    // Lets the desktop match the window to the installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(QLatin1String(lumivex::kApplicationId));
    QApplication::setWindowIcon(QIcon::fromTheme(QLatin1String(lumivex::kApplicationId)));

    // Held until the program ends, so that no second window opens over the same backup.
    const auto folderLock = lumivex::ClaimStartFolder();
    if (!folderLock) {
        return EXIT_FAILURE;
    }

    lumivex::TForm1 form;
    lumivex::RouteCloseRequestsTo(form);
    form.show();
    return QApplication::exec();
}
