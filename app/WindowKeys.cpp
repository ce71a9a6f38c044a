// Keys that reach across the window: the tabs from any control (the grid gives these keys up),
// the tabs by number, F6 between the QSO grid and the panel beside it, and the logging
// window's time edit in the Tab order while times are typed by hand.
#include <QApplication>
#include <QGroupBox>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>

#include "app/Unit1.h"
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

void TForm1::connectWindowKeys() {
    const std::pair<QKeySequence, int> steps[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
    };
    for (const auto& [keys, step] : steps) {
        connect(AddShortcut(this, keys, Qt::WindowShortcut), &QShortcut::activated, this,
                [this, step] { showTab(PageControl1->currentIndex() + step); });
    }

    // Alt+1 to Alt+4 pick the tabs. On "Log input" Alt+4 stays the 40 m band's key.
    QShortcut* scoreKey = nullptr;
    for (int tab = 0; tab < PageControl1->count(); ++tab) {
        const auto digit = static_cast<Qt::Key>(Qt::Key_1 + tab);
        QShortcut* key = AddShortcut(this, QKeySequence(Qt::ALT | digit), Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, [this, tab] { showTab(tab); });
        scoreKey = key;
    }
    connect(PageControl1, &QTabWidget::currentChanged, scoreKey,
            [this, scoreKey] { scoreKey->setEnabled(PageControl1->currentWidget() != TabSheet2); });
    scoreKey->setEnabled(PageControl1->currentWidget() != TabSheet2);

    connect(AddShortcut(TabSheet2, QKeySequence(Qt::Key_F6), Qt::WidgetWithChildrenShortcut),
            &QShortcut::activated, this, &TForm1::switchGridAndPanel);

    updateTimeEditReach();
}

void TForm1::showTab(int tab) {
    const int count = PageControl1->count();
    PageControl1->setCurrentIndex((tab % count + count) % count);
    QWidget* page = PageControl1->currentWidget();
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

void TForm1::switchGridAndPanel() {
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == SG1 || SG1->isAncestorOf(focus))) {
        SG1->finishEditing();
        QWidget* target = GroupBox1->isVisible() ? static_cast<QWidget*>(CallEdit)
                          : BandSP1->isChecked() ? BandSP1
                                                 : BandSB2;
        target->setFocus(Qt::OtherFocusReason);
    } else {
        SG1->setFocus(Qt::OtherFocusReason);
    }
}

void TForm1::updateTimeEditReach() {
    // The clock writes the time edit in real time; by hand the operator tabs to it.
    TimeEdit->setFocusPolicy(Realtime1->isChecked() ? Qt::ClickFocus : Qt::StrongFocus);
}

}  // namespace lumivex
