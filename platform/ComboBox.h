// A combo box whose change handler runs only for the user's own actions: picking an item or
// typing into its text. Selecting an item or setting the text from code raises nothing.
#pragma once

#include <QComboBox>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lumivex {

class ComboBox : public QComboBox {
    Q_OBJECT
  public:
    enum class Style { Editable, DropDownList };

    explicit ComboBox(Style style, QWidget* parent = nullptr);

    void setItems(const std::vector<std::string>& items);
    int itemCount() const { return count(); }
    // The text of an item; an index beyond the last (or below 0) reads as the empty text.
    std::string item(int index) const;

    // The selected item, -1 when none is (also after the user typed a text).
    int itemIndex() const { return itemIndex_; }
    // Selects an item from code; -1 selects nothing and empties the text.
    void setItemIndex(int index);

    std::string text() const;
    // Sets the text from code; the selection follows an exactly matching item, else is -1.
    void setText(std::string_view text);

    std::function<void()> onChange;

  private:
    void userPicked(int index);
    void userTyped();

    int itemIndex_ = -1;
};

}  // namespace lumivex
