// Requests to close the program that come from outside the window: the session manager's
// query before logoff or shutdown, and the termination signals SIGTERM and SIGHUP. Each is
// handled as a click on the window's close button, so the backup is written first.
#pragma once

namespace lumivex {

class MainWindow;

void RouteCloseRequestsTo(MainWindow& form);

}  // namespace lumivex
