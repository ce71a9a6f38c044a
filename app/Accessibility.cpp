#include "app/Accessibility.h"

#include <QTabWidget>

#include "app/MainWindow.h"
#include "platform/AccessibleControls.h"
#include "platform/FormControls.h"
#include "platform/StatusBar.h"

namespace lumivex {

void NameControlsForScreenReaders(MainWindow& form) {
    InstallAccessibleControls();
    NameForScreenReaders(form.tabs, QStringLiteral("Pages"));
    for (int page = 0; page < form.tabs->count(); ++page) {
        NameForScreenReaders(form.tabs->widget(page), form.tabs->tabText(page));
    }
    NameForScreenReaders(form.panelStatusBar, QStringLiteral("Status"));
    static const std::pair<const char*, const char*> kPanels[] = {
        {"Exchange", "Exchange typed, or region of the loaded log"},
        {"Clock", "Clock time, UTC or local as set in Setup"},
        {"Time", "Clock time HHMM"},
        {"Key code", "Code of the last key typed into Default RST"},
    };
    for (int panel = 0; panel < 4; ++panel) {
        form.panelStatusBar->setPanelName(panel, QLatin1String(kPanels[panel].first),
                                          QLatin1String(kPanels[panel].second));
    }
}

}  // namespace lumivex
