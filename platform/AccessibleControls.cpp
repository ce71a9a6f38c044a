/*
 * Gives ComboBox its own accessibility interface. A factory registered once with Qt's
 * accessibility layer returns a NamedComboBox for each ComboBox. It reports the box's current or
 * typed text as both name and value, its editable and expanded state, and a show-menu action that
 * opens the popup.
 */
#include "platform/AccessibleControls.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace lumivex {

namespace {

class NamedComboBox : public QAccessibleWidget {
  public:
    explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {
        addControllingSignal(QLatin1String("currentIndexChanged(int)"));
    }

    // The name is what the box holds, as the desktop's readers expect of a combo box; its
    // caption reaches them as the label the box is labelled by (the buddy label's relation).
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name || kind == QAccessible::Value) {
            // An editable box reads its line edit, so a reader hears the text while it is being
            // typed, before any item matches.
            return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = box()->isEditable();
        state.expandable = true;
        // The box counts as expanded only while its popup view is visible; with no view it reads
        // as collapsed.
        state.expanded = box()->view() && box()->view()->isVisible();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == showMenuAction()) {
            box()->showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

  private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
    // Qt calls the factory with the object's meta-object class name, which includes the namespace.
    // Returning nullptr for any other class lets Qt fall back to other factories or its default
    // interface.
    if (className == QLatin1String("lumivex::ComboBox")) {
        return new NamedComboBox(static_cast<QComboBox*>(object));
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleControls() {
    // A function-local static is initialised once, even when first calls race, so the factory is
    // never registered twice.
    static const bool installed = [] {
        QAccessible::installFactory(MakeInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace lumivex
