/*
 * A one-line edit over QLineEdit that takes and gives Windows-1252 text through ToQt and FromQt.
 * Each typed character and each character an input method commits first passes onKeyPress, which
 * may keep it, replace it, or drop it by setting it to 0. After each user edit the text can be
 * forced to capitals. Undo and redo keys fall through to the window when the edit has nothing to
 * undo or redo. Losing the focus to another control of the same window raises onExit.
 */
#include "platform/Edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

#include "platform/Encoding.h"
#include "platform/KeyCodes.h"
#include "platform/core/Text.h"

namespace lumivex {

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
    // textEdited fires only on user edits, so the setText inside forceCapitals does not run it
    // again.
    connect(this, &QLineEdit::textEdited, this, &Edit::forceCapitals);
}

std::string Edit::text() const {
    return FromQt(QLineEdit::text());
}

void Edit::setText(std::string_view text) {
    QLineEdit::setText(ToQt(text));
}

void Edit::setUpperCase(bool on) {
    upperCase_ = on;
}

void Edit::forceCapitals(const QString& edited) {
    if (!upperCase_) {
        return;
    }
    const QString capitals = ToQt(UpperCase(FromQt(edited)));
    if (capitals != edited) {
        // setText moves the caret to the end, so the caret is saved first and put back afterwards,
        // where the user was typing.
        const int cursor = cursorPosition();
        QLineEdit::setText(capitals);
        setCursorPosition(cursor);
    }
}

bool Edit::event(QEvent* event) {
    if (windowUndo_ && event->type() == QEvent::ShortcutOverride) {
        const QKeyCombination pressed = static_cast<QKeyEvent*>(event)->keyCombination();
        const bool undo = pressed == QKeyCombination(Qt::CTRL | Qt::Key_Z);
        const bool redo = pressed == QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) ||
                          pressed == QKeyCombination(Qt::CTRL | Qt::Key_Y);
        // While the edit can undo or redo, the event falls to QLineEdit, which takes the key for
        // its own undo stack.
        if ((undo && !isUndoAvailable()) || (redo && !isRedoAvailable())) {
            event->ignore();  // not taken: the window's shortcut runs
            return true;
        }
    }
    return QLineEdit::event(event);
}

void Edit::keyPressEvent(QKeyEvent* event) {
    const auto typed = TypedCharOf(*event);
    // Keys that type nothing (arrows, Tab, Delete) and every key while no handler is set take the
    // normal path unchanged.
    if (!typed || !onKeyPress) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    char key = *typed;
    onKeyPress(key);
    // Accepting the event keeps a dropped character from reaching the parent widget.
    if (key == 0) {
        event->accept();
        return;
    }
    if (key == *typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A replaced character goes in as a new event with key code 0 and the new text, so QLineEdit
    // inserts it. For example, a handler that turns 'a' into 'b' gives an event with the text "b".
    const QString replaced = ToQt(std::string_view(&key, 1));
    QKeyEvent substitute(event->type(), 0, event->modifiers(), replaced);
    QLineEdit::keyPressEvent(&substitute);
}

void Edit::inputMethodEvent(QInputMethodEvent* event) {
    // Characters composed by an input method (dead keys, compose) pass the key-press handler
    // too, so a filter cannot be gone around that way.
    if (!onKeyPress || event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Each byte of the commit string passes the handler, and only bytes not set to 0 are kept. The
    // preedit text and the replacement range stay as they were.
    std::string accepted;
    for (char key : FromQt(event->commitString())) {
        onKeyPress(key);
        if (key != 0) {
            accepted += key;
        }
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(ToQt(accepted), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

void Edit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A focus lost because another window became active, or because a popup opened, does not count
    // as leaving the control.
    const bool movedInsideWindow =
        event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    if (movedInsideWindow && onExit) {
        onExit();
    }
}

}  // namespace lumivex
