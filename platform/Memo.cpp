#include "platform/Memo.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "platform/Encoding.h"

namespace lumivex {

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);  // Tab walks on to the next control; a memo holds no tabs
}

std::vector<std::string> Memo::lines() const {
    // Wrapped here from the widget's own width and font, so the answer does not depend on
    // whether the widget has been shown and laid out yet.
    const qreal margin = document()->documentMargin();
    const int scrollBar = verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0;
    const qreal width = contentsRect().width() - scrollBar - 2 * margin;

    std::vector<std::string> result;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        QTextLayout layout(text, font());
        QTextOption option;
        option.setWrapMode(wordWrapMode());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            result.push_back(FromQt(text.mid(line.textStart(), line.textLength())));
        }
        layout.endLayout();
        if (text.isEmpty() && (result.empty() || layout.lineCount() == 0)) {
            result.emplace_back();
        }
    }
    return result;
}

std::string Memo::line(int index) const {
    const auto all = lines();
    return index >= 0 && static_cast<std::size_t>(index) < all.size()
               ? all[static_cast<std::size_t>(index)]
               : std::string();
}

std::vector<std::string> Memo::paragraphs() const {
    std::vector<std::string> result;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // Shift+Enter breaks the line inside its paragraph.
        for (const QString& line : block.text().split(QChar::LineSeparator)) {
            result.push_back(FromQt(line));
        }
    }
    return result;
}

void Memo::setLines(const std::vector<std::string>& lines) {
    QStringList paragraphs;
    for (const auto& line : lines) {
        paragraphs << ToQt(line);
    }
    setPlainText(paragraphs.join(QLatin1Char('\n')));
}

}  // namespace lumivex
