/*
 * Gives the main window's tab control, each of its pages and its status bar the names a screen
 * reader announces, and describes each of the first four status panels, after installing the
 * accessible controls.
 */
#include "app/Accessibility.h"

#include <QTabWidget>

#include "platform/AccessibleControls.h"
#include "platform/FormControls.h"
#include "platform/StatusBar.h"

namespace lumivex {

void NameControlsForScreenReaders(QTabWidget& tabs, PanelStatusBar& statusBar) {
    InstallAccessibleControls();
    NameForScreenReaders(&tabs, QStringLiteral("Pages"));
    for (int page = 0; page < tabs.count(); ++page) {
        // Each page is named by its tab caption, the text the operator sees on the tab.
        NameForScreenReaders(tabs.widget(page), tabs.tabText(page));
    }
    NameForScreenReaders(&statusBar, QStringLiteral("Status"));
    static const char* const kPanels[] = {
        "Exchange typed, or region of the loaded log",
        "Clock time, UTC or local as set in Setup",
        "Clock time HHMM",
        "Code of the last key typed into Default RST",
    };
    // Panel indexes 0 to 3 pair with kPanels in order, so the bound 4 must match that array's
    // length.
    for (int panel = 0; panel < 4; ++panel) {
        statusBar.setPanelDescription(panel, QLatin1String(kPanels[panel]));
    }
}

}  // namespace lumivex
