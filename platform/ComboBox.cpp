/*
 * Wraps QComboBox so that onChange runs only from the user's signals: activated for a picked item
 * and, on editable boxes, the line edit's textEdited. Changes made from code run under a
 * QSignalBlocker and set `itemIndex_` themselves. `itemIndex_` stays -1 after typing, even while
 * Qt's current index still names an item.
 */
#include "platform/ComboBox.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/Encoding.h"

namespace lumivex {

ComboBox::ComboBox(Style style, QWidget* parent) : QComboBox(parent) {
    setEditable(style == Style::Editable);
    if (isEditable()) {
        // NoInsert stops Enter from adding the typed text to the list as a new item.
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);  // the typed text stays exactly as typed
        connect(lineEdit(), &QLineEdit::textEdited, this, &ComboBox::userTyped);
    }
    connect(this, &QComboBox::activated, this, &ComboBox::userPicked);
}

void ComboBox::setItems(const std::vector<std::string>& items) {
    // The blocker keeps clear() and addItem() from sending index-change signals to other listeners
    // while the list is rebuilt.
    const QSignalBlocker blocker(this);
    clear();
    for (const auto& text : items) {
        addItem(ToQt(text));
    }
    // A new list starts with nothing selected and, on an editable box, an empty text.
    setItemIndex(-1);
}

std::string ComboBox::item(int index) const {
    return index >= 0 && index < count() ? FromQt(itemText(index)) : std::string();
}

void ComboBox::setItemIndex(int index) {
    const QSignalBlocker blocker(this);
    // An index out of range becomes -1, so setCurrentIndex clears the selection instead of keeping
    // a stale one.
    itemIndex_ = index >= 0 && index < count() ? index : -1;
    setCurrentIndex(itemIndex_);
    if (itemIndex_ < 0 && isEditable()) {
        setEditText(QString());
    }
}

std::string ComboBox::text() const {
    return FromQt(currentText());
}

void ComboBox::setText(std::string_view text) {
    const QSignalBlocker blocker(this);
    const QString qtext = ToQt(text);
    // Only an exact, case-sensitive match selects an item, so "cw" does not select "CW". No match
    // gives -1.
    itemIndex_ = findText(qtext, Qt::MatchExactly | Qt::MatchCaseSensitive);
    setCurrentIndex(itemIndex_);
    if (isEditable()) {
        setEditText(qtext);
    }
}

void ComboBox::userPicked(int index) {
    itemIndex_ = index;
    if (onChange) {
        onChange();
    }
}

void ComboBox::userTyped() {
    itemIndex_ = -1;
    if (onChange) {
        onChange();
    }
}

}  // namespace lumivex
