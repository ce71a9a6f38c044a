// Menu items whose check mark changes only when a handler sets it, as the windows expect:
// a click runs the handler, which decides about the mark.
#pragma once

#include <QAction>
#include <functional>

namespace lumivex {

class CheckMenuItem : public QAction {
    Q_OBJECT
  public:
    CheckMenuItem(const QString& caption, bool checked, QObject* parent);

    std::function<void()> onClick;
};

}  // namespace lumivex
