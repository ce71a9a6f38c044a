#include <QApplication>
#include <QIcon>

#include "app/AppInfo.h"
#include "app/CloseRequests.h"
#include "app/Unit1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QLatin1String(lumivex::kProgramName));
    // Lets the desktop match the window to the installed desktop entry and icon.
    QGuiApplication::setDesktopFileName(QLatin1String(lumivex::kApplicationId));
    QApplication::setWindowIcon(QIcon::fromTheme(QLatin1String(lumivex::kApplicationId)));

    lumivex::TForm1 form;
    lumivex::RouteCloseRequestsTo(form);
    form.show();
    return QApplication::exec();
}
