// Keys that reach across the window: the tabs from any control (the grid gives these keys up),
// the tabs by number, F6 between the QSO grid and the panel beside it, and the logging
// window's time edit in the Tab order while times are typed by hand.
#include <QApplication>
#include <QGroupBox>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>

#include "app/MainWindow.h"
#include "platform/Edit.h"
#include "platform/MenuItem.h"
#include "platform/StringGrid.h"

namespace lumivex {

namespace {

QShortcut* AddShortcut(QWidget* owner, const QKeySequence& keys, Qt::ShortcutContext context) {
    auto* shortcut = new QShortcut(keys, owner);
    shortcut->setContext(context);
    return shortcut;
}

}  // namespace

void MainWindow::connectWindowKeys() {
    const std::pair<QKeySequence, int> steps[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
    };
    for (const auto& [keys, step] : steps) {
        connect(AddShortcut(this, keys, Qt::WindowShortcut), &QShortcut::activated, this,
                [this, by = step] { showTab(tabs->currentIndex() + by); });
    }

    // Alt+1 to Alt+4 pick the tabs. On "Log input" Alt+4 stays the 40 m band's key.
    QShortcut* scoreKey = nullptr;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        const auto digit = static_cast<Qt::Key>(Qt::Key_1 + tab);
        QShortcut* key = AddShortcut(this, QKeySequence(Qt::ALT | digit), Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, [this, tab] { showTab(tab); });
        scoreKey = key;
    }
    connect(tabs, &QTabWidget::currentChanged, scoreKey,
            [this, scoreKey] { scoreKey->setEnabled(tabs->currentWidget() != logPage); });
    scoreKey->setEnabled(tabs->currentWidget() != logPage);

    connect(AddShortcut(logPage, QKeySequence(Qt::Key_F6), Qt::WidgetWithChildrenShortcut),
            &QShortcut::activated, this, &MainWindow::switchGridAndPanel);

    updateTimeEditReach();
}

void MainWindow::showTab(int tab) {
    const int count = tabs->count();
    tabs->setCurrentIndex((tab % count + count) % count);
    QWidget* page = tabs->currentWidget();
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !page->isAncestorOf(focus)) {
        // The page's first control in the Tab order takes the keys.
        QWidget* first = page->nextInFocusChain();
        while (first != page && !(page->isAncestorOf(first) && first->isVisible() &&
                                  first->isEnabled() && (first->focusPolicy() & Qt::TabFocus))) {
            first = first->nextInFocusChain();
        }
        (first != page ? first : page)->setFocus(Qt::TabFocusReason);
    }
}

void MainWindow::switchGridAndPanel() {
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == qsoGrid || qsoGrid->isAncestorOf(focus))) {
        qsoGrid->finishEditing();
        QWidget* target = loggingPanel->isVisible()   ? static_cast<QWidget*>(callEdit)
                          : band80Button->isChecked() ? band80Button
                                                      : band40Button;
        target->setFocus(Qt::OtherFocusReason);
    } else {
        qsoGrid->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::updateTimeEditReach() {
    // The clock writes the time edit in real time; by hand the operator tabs to it.
    timeEdit->setFocusPolicy(realtimeItem->isChecked() ? Qt::ClickFocus : Qt::StrongFocus);
}

}  // namespace lumivex
