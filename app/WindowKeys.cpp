// Keys that reach across the window: the tabs from any control (the grid gives these keys up)
// and the tabs by number.
#include <QApplication>
#include <QShortcut>
#include <QTabWidget>

#include "app/MainWindow.h"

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
            [this, scoreKey] { scoreKey->setEnabled(tabs->currentWidget() != entryTab_); });
    scoreKey->setEnabled(tabs->currentWidget() != entryTab_);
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

}  // namespace lumivex
