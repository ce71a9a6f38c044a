// The QSO rows of a log, stored compactly for logs of a million QSOs.
//
// Each row is one record in a byte arena: the ten cells in column order, each as its length
// (seven bits a byte, low bits first) followed by its bytes. A row therefore takes about the
// size of its line in a file plus eight bytes, instead of ten strings of its own. A row never
// written takes no record. Rewriting a row appends its new record and leaves the old one as
// garbage, which is swept out once it outweighs the live records, so a change costs the size of
// one row, amortised.
//
// Cells are stored by (column, row) independently of any row count a view shows: a cell that
// was never written reads as the empty text, also far beyond the last stored row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/core/QsoColumns.h"
#include "platform/core/HugePages.h"

namespace lumivex {

class QsoRows {
  public:
    static constexpr int kColumns = QsoColumn::Count;
    // The cells of one row. The views stay valid until the next change of the rows.
    using Row = std::array<std::string_view, kColumns>;

    // The text of a cell; the empty text for a cell never written or outside the columns. The
    // view stays valid until the next change of the rows.
    std::string_view cell(int column, int row) const;
    Row row(int row) const;

    // Writes one cell, or a whole row. Writes outside the columns or at a negative row are
    // ignored; an empty text beyond the stored rows stores nothing.
    void setCell(int column, int row, std::string_view text);
    void setRow(int row, const Row& cells);
    // Writes a row past the stored rows (`row` >= storedRows()) from texts that are not views
    // into these rows, as a load does for each line of a file: nothing to replace, to copy out
    // first or to sweep.
    void setNewRow(int row, const Row& cells);
    // The rows of `rows` as rows `row` on (`row` >= storedRows()), their records copied whole.
    void appendRows(const QsoRows& rows, int row);

    // Rows up to the last one that was ever written (an emptied row still counts).
    int storedRows() const { return static_cast<int>(records_.size()); }
    // Stored rows whose own date (QsoColumn::Date) is not empty.
    int datedRows() const { return datedRows_; }

    // Empty rows at `row`; the rows from there on move down by `count`. A position beyond the
    // stored rows inserts nothing, since the rows there read as empty already.
    void insertRows(int row, int count);
    // These rows with one column of rows 0 to count - 1 given new texts, made in one pass over
    // the store into new rows, for a change of most rows at once (on another thread while this
    // one reads the rows): `textOf(row)` is the row's new text, or nothing to keep it. A view it
    // gives must stay valid until the next call. These rows are left as they are.
    QsoRows withColumn(int column, int count,
                       const std::function<std::optional<std::string_view>(int row)>& textOf) const;

    // Removes `count` rows from `row` on; the later rows move up.
    void removeRows(int row, int count);
    void clear();

    // Bytes held for the rows, garbage of rewritten rows included.
    std::size_t bytesHeld() const;
    void reserve(std::size_t rows, std::size_t bytes);

    friend bool operator==(const QsoRows& a, const QsoRows& b);

  private:
    static constexpr std::uint64_t kNoRecord = UINT64_MAX;
    // The two large blocks of a large log, on huge pages where the system gives them.
    using Arena = std::vector<char, HugePageAllocator<char>>;
    using Records = std::vector<std::uint64_t, HugePageAllocator<std::uint64_t>>;

    std::size_t appendRecord(const Row& cells);
    std::size_t recordSize(std::uint64_t start) const;
    void sweepIfWasteful();

    Arena arena_;
    Records records_;  // the start of each row's record, or kNoRecord
    std::size_t garbage_ = 0;
    int datedRows_ = 0;
};

}  // namespace lumivex
