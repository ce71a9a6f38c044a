#include "platform/FormControls.h"

#include <QComboBox>
#include <QLineEdit>

namespace lumivex {

void NameForScreenReaders(QWidget* control, const QString& name, const QString& description) {
    control->setAccessibleName(name);
    if (!description.isEmpty()) {
        control->setAccessibleDescription(description);
    }
    // The text field of an editable combo box is an accessible object of its own.
    if (auto* box = qobject_cast<QComboBox*>(control); box && box->lineEdit()) {
        box->lineEdit()->setAccessibleName(name);
    }
}

void CaptionForScreenReaders(QLabel* label, QWidget* control, const QString& name) {
    label->setBuddy(control);
    NameForScreenReaders(control, name.isEmpty() ? label->text().trimmed() : name);
}

}  // namespace lumivex
