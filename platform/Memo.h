// A multi-line memo whose lines are the lines it displays: a paragraph wrapped at the right
// edge counts as several lines. A line beyond the last reads as the empty text.
#pragma once

#include <QPlainTextEdit>
#include <string>
#include <vector>

namespace lumivex {

class Memo : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit Memo(QWidget* parent = nullptr);

    std::vector<std::string> lines() const;
    std::string line(int index) const;
    // Replaces the whole text, one paragraph per line.
    void setLines(const std::vector<std::string>& lines);
};

}  // namespace lumivex
