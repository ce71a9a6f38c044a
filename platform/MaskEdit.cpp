#include "platform/MaskEdit.h"

#include "platform/Encoding.h"
#include "platform/core/DateMask.h"

namespace lumivex {

namespace {
constexpr QChar kBlankMark = QLatin1Char('_');
}

DateMaskEdit::DateMaskEdit(QWidget* parent) : QLineEdit(parent) {
    setInputMask(QStringLiteral("9999-99-00;_"));
}

std::string DateMaskEdit::text() const {
    QString shown = displayText();
    shown.replace(kBlankMark, QLatin1Char(' '));
    return FromQt(shown);
}

void DateMaskEdit::setText(std::string_view text) {
    const QString fitted = ToQt(FitDateMask(text));
    QLineEdit::setText(fitted);
    if (displayText().size() != fitted.size() || this->text() != FromQt(fitted)) {
        // Typing order of the mask puts digits first; place blanks where the fit put them.
        QString marked = fitted;
        marked.replace(QLatin1Char(' '), kBlankMark);
        setInputMask(QString());
        QLineEdit::setText(marked);
        setInputMask(QStringLiteral("9999-99-00;_"));
    }
}

}  // namespace lumivex
