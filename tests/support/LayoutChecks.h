// What the operator must be able to see of the window's layout, whatever its size and the
// desktop's font: every control whole inside its tab, no control on top of another, and every
// caption whole on its label, button or check box.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "Controls.h"
#include "WindowActions.h"
#include "app/MainWindow.h"

namespace lumivex::testing {

// Checks the visible children of `container` and, below them, those of the children laid out
// inside themselves (a panel, a group box).
inline void CheckControlsFit(const QWidget& container) {
    QList<const QWidget*> shown;
    for (const QWidget* control : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isVisible()) {
            shown << control;
        }
    }
    for (const QWidget* control : shown) {
        const QByteArray name = control->objectName().toLatin1();
        QVERIFY2(container.rect().contains(control->geometry()), name.constData());
        for (const QWidget* other : shown) {
            if (other != control) {
                QVERIFY2(!control->geometry().intersects(other->geometry()),
                         (name + " over " + other->objectName().toLatin1()).constData());
            }
        }
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            QVERIFY2(label->sizeHint().width() <= label->width() &&
                         label->sizeHint().height() <= label->height(),
                     name.constData());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            QVERIFY2(button->sizeHint().width() <= button->width(), name.constData());
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
            QVERIFY2(
                edit->fontMetrics().horizontalAdvance(edit->text()) < edit->contentsRect().width(),
                name.constData());
        }
        if (control->layout()) {
            CheckControlsFit(*control);
        }
    }
}

// Checks every tab of `form`, with the logging window shown.
inline void CheckLayoutFits(MainWindow& form) {
    auto* tabs = Control<QTabWidget>(form, "PageControl1");
    ClickTab(tabs, 1);
    auto* loggingWindowBox = Control<QCheckBox>(form, "CBLogon");
    QTRY_VERIFY(loggingWindowBox->isVisible());
    if (!loggingWindowBox->isChecked()) {
        QTest::mouseClick(loggingWindowBox, Qt::LeftButton);
    }
    QTRY_VERIFY(Control<QWidget>(form, "GroupBox1")->isVisible());
    for (int tab = 0; tab < tabs->count(); ++tab) {
        ClickTab(tabs, tab);
        QWidget* sheet = tabs->widget(tab);
        QTRY_VERIFY(sheet->isVisible());
        CheckControlsFit(*sheet);
    }
}

}  // namespace lumivex::testing
