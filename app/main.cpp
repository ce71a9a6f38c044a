#include <QApplication>
#include <cstdlib>

#include "app/AppInfo.h"
#include "app/CloseRequests.h"
#include "app/StartFolder.h"
#include "app/Unit1.h"
#include "app/core/FolderLock.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QLatin1String(lumivex::kProgramName));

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
