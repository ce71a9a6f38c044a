// Small helpers that the window's tabs are built with: a control under the name of the original
// design (its Qt object name), labels and edits, a caption above its control, and the Tab key's
// order.
#pragma once

#include <QBoxLayout>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <iterator>

#include "platform/Edit.h"

namespace lumivex {

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

inline QLabel* AddLabel(QWidget* parent, const char* name, const char* caption) {
    return Named(new QLabel(QString::fromUtf8(caption), parent), name);
}

inline Edit* AddEdit(QWidget* parent, const char* name, bool upperCase = false) {
    auto* edit = Named(new Edit(parent), name);
    edit->setUpperCase(upperCase);
    return edit;
}

// `caption` right above `control`, at the end of `column`.
inline void AddCaptioned(QBoxLayout* column, QLabel* caption, QWidget* control) {
    column->addWidget(caption);
    column->addSpacing(1);
    column->addWidget(control);
}

// The Tab key visits the controls in the given order.
inline void SetTabOrder(std::initializer_list<QWidget*> order) {
    for (auto next = std::next(order.begin()); next != order.end(); ++next) {
        QWidget::setTabOrder(*std::prev(next), *next);
    }
}

// The name (and description) a screen reader announces for `control`.
void NameForScreenReaders(QWidget* control, const QString& name, const QString& description = {});

// Ties `label` to the control it captions; the control is named after the label's text unless a
// clearer name is given.
void CaptionForScreenReaders(QLabel* label, QWidget* control, const QString& name = {});

}  // namespace lumivex
