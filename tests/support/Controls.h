// The window's controls as a test reaches them: by the names of the original design, which are
// their Qt object names ("SG1" for the QSO grid).
#pragma once

#include <QObject>
#include <QtGlobal>

namespace lumivex::testing {

// The control named `name` among the children of `window`; a missing one ends the test run,
// as a renamed control is a fault of the test's own.
template <typename Widget>
Widget* Control(const QObject& window, const char* name) {
    auto* found = window.findChild<Widget*>(QLatin1String(name));
    if (!found) {
        qFatal("no control named %s", name);
    }
    return found;
}

}  // namespace lumivex::testing
