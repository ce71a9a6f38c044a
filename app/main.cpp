#include <QApplication>

#include "app/AppInfo.h"
#include "app/CloseRequests.h"
#include "app/Unit1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QLatin1String(lumivex::kProgramName));

    lumivex::TForm1 form;
    lumivex::RouteCloseRequestsTo(form);
    form.show();
    return QApplication::exec();
}
