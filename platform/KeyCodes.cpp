/*
 * Translates Qt key events for the handlers. VirtualKeyOf maps key codes to virtual-key numbers,
 * using ranges for digits, letters and function keys and a switch for the rest. TypedCharOf turns
 * an event into at most one single-byte character.
 */
#include "platform/KeyCodes.h"

#include <QKeyEvent>

#include "platform/Encoding.h"

namespace lumivex {

int VirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    // Keypad digits carry the same Qt codes as the main-row digits, so the keypad modifier is
    // tested first. For example, keypad 7 gives Numpad0 + 7.
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) {
        return VirtualKey::Numpad0 + (key - Qt::Key_0);
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return '0' + (key - Qt::Key_0);
    }
    // Letters give the capital's code whether or not Shift is held.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return 'A' + (key - Qt::Key_A);
    }
    // Qt numbers F1 to F24 in one run, so the offset carries over.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return VirtualKey::F1 + (key - Qt::Key_F1);
    }
    switch (key) {
        case Qt::Key_Backspace:
            return VirtualKey::Backspace;
        case Qt::Key_Tab:
        // Shift+Tab arrives as Backtab and shares Tab's code.
        case Qt::Key_Backtab:
            return VirtualKey::Tab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VirtualKey::Enter;
        case Qt::Key_Escape:
            return VirtualKey::Escape;
        case Qt::Key_Space:
            return ' ';
        case Qt::Key_PageUp:
            return VirtualKey::PageUp;
        case Qt::Key_PageDown:
            return VirtualKey::PageDown;
        case Qt::Key_End:
            return VirtualKey::End;
        case Qt::Key_Home:
            return VirtualKey::Home;
        case Qt::Key_Left:
            return VirtualKey::Left;
        case Qt::Key_Up:
            return VirtualKey::Up;
        case Qt::Key_Right:
            return VirtualKey::Right;
        case Qt::Key_Down:
            return VirtualKey::Down;
        case Qt::Key_Insert:
            return VirtualKey::Insert;
        case Qt::Key_Delete:
            return VirtualKey::Delete;
        // These keys give one code on the keypad and another on the main row. The asterisk has a
        // code only on the keypad.
        case Qt::Key_Asterisk:
            return keypad ? 106 : 0;
        case Qt::Key_Plus:
            return keypad ? 107 : 187;
        case Qt::Key_Minus:
            return keypad ? 109 : 189;
        case Qt::Key_Period:
            return keypad ? 110 : 190;
        case Qt::Key_Slash:
            return keypad ? 111 : 191;
        case Qt::Key_Comma:
            return 188;
        case Qt::Key_NumLock:
            return 144;
        case Qt::Key_ScrollLock:
            return 145;
        default:
            return 0;
    }
}

std::optional<char> TypedCharOf(const QKeyEvent& event) {
    // Enter, Backspace and Escape get fixed characters whatever text the event carries. Tab,
    // Backtab and Delete type nothing here even when they carry text.
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return '\r';
        case Qt::Key_Backspace:
            return '\b';
        case Qt::Key_Escape:
            return '\x1b';
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:
            return std::nullopt;
        default:
            break;
    }
    const QString text = event.text();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // A single control character, as a Ctrl combination sends, passes through as its own value.
    if (text.size() == 1 && text[0].unicode() < 32) {
        return static_cast<char>(text[0].unicode());  // Ctrl combinations
    }
    const std::string bytes = FromQt(text);
    // Text of several characters, and DEL, type nothing. One character outside the basic plane
    // turns into a single "?" byte in FromQt and is typed as "?".
    if (bytes.size() != 1 || text[0] == QChar(0x7f)) {
        return std::nullopt;
    }
    return bytes[0];
}

}  // namespace lumivex
