#include "platform/MaskEdit.h"

#include "platform/Encoding.h"
#include "platform/core/DateMask.h"

namespace lumivex {

namespace {
const QString kMask = QStringLiteral("9999-99-00;_");
constexpr QChar kBlankMark = QLatin1Char('_');
}  // namespace

std::string DateMaskEdit::shownText() const {
    QString shown = displayText();
    shown.replace(kBlankMark, QLatin1Char(' '));
    return FromQt(shown);
}

DateMaskEdit::DateMaskEdit(QWidget* parent) : QLineEdit(parent) {
    setInputMask(kMask);
}

std::string DateMaskEdit::text() const {
    return AlignDateFields(shownText());
}

void DateMaskEdit::setText(std::string_view text) {
    showFields(FitDateMask(text));
}

void DateMaskEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const std::string shown = shownText();
    // A date typed short ("261213") is written out whole when the field is left.
    const std::string aligned = ExpandedDateShortcut(shown).value_or(AlignDateFields(shown));
    if (shown != aligned) {
        showFields(aligned);
    }
}

void DateMaskEdit::showFields(const std::string& shown) {
    // Each field's digits are put in place at their positions: given as a whole text, the
    // mask would move a digit into the blank before it.
    QLineEdit::setText(QString());
    for (std::size_t at = 0; at < shown.size(); ++at) {
        if (shown[at] >= '0' && shown[at] <= '9') {
            setCursorPosition(static_cast<int>(at));
            insert(QString(QLatin1Char(shown[at])));
        }
    }
    setCursorPosition(0);
}

}  // namespace lumivex
