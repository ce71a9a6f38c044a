#include "app/CloseRequests.h"

#include <fcntl.h>
#include <unistd.h>
#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/MainWindow.h"

namespace lumivex {

namespace {

// The signal handler only writes one byte into this pipe; the event loop reads it and asks
// the window to close, outside the signal handler.
int gSignalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(gSignalPipe[1], &byte, 1);
}

}  // namespace

void RouteCloseRequestsTo(MainWindow& form) {
    if (::pipe(gSignalPipe) == 0) {
        for (int end : gSignalPipe) {
            ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
            ::fcntl(end, F_SETFD, FD_CLOEXEC);
        }
        auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &form);
        QObject::connect(notifier, &QSocketNotifier::activated, &form, [&form] {
            char buffer[16];
            while (::read(gSignalPipe[0], buffer, sizeof buffer) > 0) {
            }
            // A close that could not write the backup shows why in a box and waits for OK; a
            // signal that arrives meanwhile asks again, and nobody is there to answer: the
            // program ends as "Close without saving" ends it.
            static bool closing = false;
            if (closing) {
                std::cerr << kClosedWithoutSavingNotice;
                std::fflush(nullptr);
                std::_Exit(EXIT_SUCCESS);
            }
            closing = true;
            form.closeFromOutside();
            closing = false;
        });
        struct sigaction action {};
        action.sa_handler = OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGHUP, &action, nullptr);
    }

    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &form,
                     [&form](QSessionManager& manager) {
                         if (!form.writeBackupOnClose() && manager.allowsErrorInteraction()) {
                             manager.release();
                             manager.cancel();
                         }
                     });
}

}  // namespace lumivex
