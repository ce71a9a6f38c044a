// What an operator does with the mouse and the keyboard, as real events on the real widgets.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "platform/ComboBox.h"

namespace lumivex::testing {

inline void ClickTab(QTabWidget* tabs, int index) {
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Opens `menu` from the menu bar and clicks `item` in it.
inline void ClickMenuItem(QMainWindow* window, QMenu* menu, QAction* item) {
    QMenuBar* bar = window->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTRY_VERIFY(!menu->isVisible());
}

// Opens the combo box's list and clicks one of its items.
inline void PickItem(ComboBox* box, int item) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 8, box->height() / 2));
    QAbstractItemView* list = box->view();
    QTRY_VERIFY(list->isVisible());
    // The list takes no click as quick as a double click after opening, as it would take
    // the release of the opening click itself; on a busy machine the list's own clock may
    // start late, so a click it did not take is made again.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QModelIndex index = list->model()->index(item, 0);
    list->scrollTo(index);
    for (int attempt = 0; attempt < 5; ++attempt) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        if (QTest::qWaitFor([list] { return !list->isVisible(); }, 1000)) {
            break;
        }
    }
    QVERIFY(!list->isVisible());
}

// Clicks a cell of a table view, scrolling it into view first.
inline void ClickCell(QTableView* table, int column, int row) {
    const QModelIndex index = table->model()->index(row, column);
    table->scrollTo(index);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
}

// The key that types a character: Qt names the keys of letters after their capitals.
inline Qt::Key KeyOf(QChar c) {
    const QChar capital = c.toUpper();
    return static_cast<Qt::Key>(capital.unicode() < 256 ? capital.unicode() : c.unicode());
}

// Types text where the keyboard focus is, one key press and release per character, each with
// its key and its text.
inline void TypeAtFocus(const QString& text) {
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus, "no widget has the keyboard focus");
        QTest::sendKeyEvent(QTest::Click, focus, KeyOf(c), QString(c), Qt::NoModifier);
    }
}

inline void KeyAtFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "no widget has the keyboard focus");
    QTest::keyClick(focus, key, modifiers);
}

}  // namespace lumivex::testing
