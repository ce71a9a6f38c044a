#include "platform/MenuItem.h"

namespace lumivex {

CheckMenuItem::CheckMenuItem(const QString& caption, bool checked, QObject* parent)
    : QAction(caption, parent) {
    setCheckable(true);
    setChecked(checked);
    connect(this, &QAction::triggered, this, [this](bool toggled) {
        setChecked(!toggled);  // undo Qt's own toggle; the handler owns the mark
        if (onClick) {
            onClick();
        }
    });
}

}  // namespace lumivex
