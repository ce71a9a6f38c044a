// The contest date field: typing goes through its date mask, a text set from code is fitted
// to the mask, and the text read back includes the separators, with the blanks of missing
// digits before the digits of their field.
#pragma once

#include <QLineEdit>
#include <string>
#include <string_view>

namespace lumivex {

class DateMaskEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit DateMaskEdit(QWidget* parent = nullptr);

    std::string text() const;
    void setText(std::string_view text);

  protected:
    // Shows the fields as they read once the operator leaves the field; a date typed short
    // (ExpandedDateShortcut) is shown whole.
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // The text as the field shows it, with blanks where no digit was typed.
    std::string shownText() const;
    void showFields(const std::string& shown);
};

}  // namespace lumivex
