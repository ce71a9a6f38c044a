// Requests to close the program that come from outside the window: the session manager's
// query before logoff or shutdown, and the termination signals SIGTERM and SIGHUP. Each is
// handled as a click on the window's close button, so the backup is written first. When the
// backup cannot be written, the window stays and says why; a second signal while it says so
// ends the program without writing it, with kClosedWithoutSavingNotice on standard error.
#pragma once

namespace lumivex {

class MainWindow;

inline constexpr const char* kClosedWithoutSavingNotice =
    "lumivex: asked again to close while the backup could not be written: closed without "
    "saving (what was typed since the backup was last written is lost)\n";

void RouteCloseRequestsTo(MainWindow& form);

}  // namespace lumivex
