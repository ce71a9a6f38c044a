// A multi-line memo that wraps long lines at its right edge. `lines()` are the lines it displays,
// a wrapped paragraph counting as several; `paragraphs()` are the lines as typed, split only at
// the line breaks the operator typed. A line beyond the last reads as the empty text.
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
    std::vector<std::string> paragraphs() const;
    // Replaces the whole text, one paragraph per line.
    void setLines(const std::vector<std::string>& lines);
};

}  // namespace lumivex
