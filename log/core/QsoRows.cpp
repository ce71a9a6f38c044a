/*
 * Keeps each row as one record appended to a single byte arena, with `records_` holding each row's
 * start offset or kNoRecord. Reads walk a record's length-prefixed cells from that offset. Writes
 * append a fresh record and add the old record's bytes to `garbage_`, which sweepIfWasteful
 * compacts by copying the live records into a new arena. `datedRows_` is adjusted by every write,
 * removal and append. The views returned by cell and row point into the arena, so any write can
 * invalidate them, and appendRecord copies such views out before the arena grows.
 */
#include "log/core/QsoRows.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "platform/core/Text.h"

namespace lumivex {

namespace {

// The length of the cell that starts at `at`, and the position of its first byte.
struct CellHead {
    std::size_t length;
    std::size_t text;
};

// Decodes a length prefix: each byte gives seven bits, low bits first, and a byte with a clear top
// bit ends it. For the bytes 0xAC, 0x02 this is 0x2C, then 2 << 7 = 256, giving 300, and `text` is
// two bytes past `at`. `at` must be the start of a cell inside a record written by PutLength.
CellHead ReadHead(const char* arena, std::size_t at) {
    std::size_t length = 0;
    int shift = 0;
    while (true) {
        const auto byte = static_cast<unsigned char>(arena[at++]);
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            return {length, at};
        }
        shift += 7;
    }
}

// Writes the length of a cell at `out`; returns the position after it.
char* PutLength(char* out, std::size_t length) {
    // The inverse of ReadHead. For 300 it writes (300 & 0x7F) | 0x80 = 0xAC, then 300 >> 7 = 2.
    // The buffer must have room for LengthBytes(length) bytes.
    while (length >= 0x80) {
        *out++ = static_cast<char>((length & 0x7F) | 0x80);
        length >>= 7;
    }
    *out++ = static_cast<char>(length);
    return out;
}

// Must count exactly the bytes that PutLength writes, because appendRecord sizes the arena with it
// before writing. A length of 127 takes 1 byte and 128 takes 2.
std::size_t LengthBytes(std::size_t length) {
    std::size_t bytes = 1;
    for (; length >= 0x80; length >>= 7) {
        ++bytes;
    }
    return bytes;
}

bool InColumns(int column) {
    return column >= 0 && column < QsoRows::kColumns;
}

}  // namespace

std::string_view QsoRows::cell(int column, int row) const {
    if (!InColumns(column) || row < 0 || row >= storedRows()) {
        return {};
    }
    const std::uint64_t start = records_[static_cast<std::size_t>(row)];
    if (start == kNoRecord) {
        return {};
    }
    std::size_t at = start;
    // Hops over each earlier cell's head and text, so reading a later column costs the widths of
    // the cells before it.
    for (int skipped = 0; skipped < column; ++skipped) {
        const CellHead head = ReadHead(arena_.data(), at);
        at = head.text + head.length;
    }
    const CellHead head = ReadHead(arena_.data(), at);
    return {arena_.data() + head.text, head.length};
}

QsoRows::Row QsoRows::row(int row) const {
    Row cells{};
    if (row < 0 || row >= storedRows()) {
        return cells;
    }
    const std::uint64_t start = records_[static_cast<std::size_t>(row)];
    if (start == kNoRecord) {
        return cells;
    }
    std::size_t at = start;
    // One walk over the record fills every cell in column order, which is cheaper than one cell()
    // call per column.
    for (std::string_view& text : cells) {
        const CellHead head = ReadHead(arena_.data(), at);
        text = {arena_.data() + head.text, head.length};
        at = head.text + head.length;
    }
    return cells;
}

void QsoRows::setCell(int column, int row, std::string_view text) {
    if (!InColumns(column) || row < 0) {
        return;
    }
    if (row >= storedRows() && text.empty()) {
        return;  // reads as empty already
    }
    // These views still point into the arena; setRow hands them to appendRecord, which copies them
    // out before the arena can move.
    Row cells = this->row(row);
    cells[static_cast<std::size_t>(column)] = text;
    setRow(row, cells);
}

void QsoRows::setRow(int row, const Row& cells) {
    if (row < 0) {
        return;
    }
    const bool empty =
        std::all_of(cells.begin(), cells.end(), [](std::string_view text) { return text.empty(); });
    // The store only grows when the new row has some text; an all-empty write over a stored row
    // keeps its slot as kNoRecord, so storedRows() does not shrink.
    if (row >= storedRows()) {
        if (empty) {
            return;
        }
        records_.resize(static_cast<std::size_t>(row) + 1, kNoRecord);
    }
    // Must be read before the record is replaced, since cell() reads the old record. `dated -
    // wasDated` then gives +1, -1 or 0 for each of the four cases.
    const bool wasDated = !cell(QsoColumn::Date, row).empty();
    const bool dated = !cells[QsoColumn::Date].empty();
    std::uint64_t& record = records_[static_cast<std::size_t>(row)];
    if (record != kNoRecord) {
        // The old record's bytes stay in the arena and are only counted as garbage until a sweep.
        garbage_ += recordSize(record);
    }
    record = empty ? kNoRecord : appendRecord(cells);
    datedRows_ += (dated ? 1 : 0) - (wasDated ? 1 : 0);
    sweepIfWasteful();
}

void QsoRows::setNewRow(int row, const Row& cells) {
    assert(row >= storedRows());
    // With nothing to replace, this skips the arena-view check and the garbage accounting. When
    // every text is under 128 bytes, each cell takes one head byte, so the record is cells.size()
    // + textBytes long: ten cells holding 30 text bytes take 40.
    std::size_t textBytes = 0;
    std::size_t longest = 0;
    for (std::string_view text : cells) {
        textBytes += text.size();
        longest = std::max(longest, text.size());
    }
    if (longest == 0) {
        return;  // an empty row reads as empty already
    }
    // A length of 128 or more needs a second head byte, which the one-byte writer below cannot
    // produce.
    if (longest >= 0x80) {
        setRow(row, cells);  // a length of more than one byte: the general way
        return;
    }
    if (static_cast<std::size_t>(row) == records_.size()) {
        records_.push_back(arena_.size());
    } else {
        // Rows between storedRows() and `row` are padded with kNoRecord, so they read as empty.
        records_.resize(static_cast<std::size_t>(row) + 1, kNoRecord);
        records_.back() = arena_.size();
    }
    datedRows_ += cells[QsoColumn::Date].empty() ? 0 : 1;
    // Each cell is its length in one byte and its text.
    const std::size_t start = arena_.size();
    arena_.resize(start + cells.size() + textBytes);
    char* out = arena_.data() + start;
    for (std::string_view text : cells) {
        *out++ = static_cast<char>(text.size());
        CopyShortText(out, text);
        out += text.size();
    }
}

void QsoRows::appendRows(const QsoRows& rows, int row) {
    assert(row >= storedRows());
    if (rows.records_.empty()) {
        return;
    }
    // Offsets in `rows` are relative to its own arena. Each is shifted by `base`, the old size of
    // this arena, and the other arena is appended whole, its garbage included, which is why
    // `garbage_` grows by rows.garbage_.
    const std::size_t base = arena_.size();
    // Because `row` >= storedRows(), this only pads the gap with kNoRecord and never drops a
    // record.
    records_.resize(static_cast<std::size_t>(row), kNoRecord);
    records_.reserve(records_.size() + rows.records_.size());
    for (const std::uint64_t start : rows.records_) {
        records_.push_back(start == kNoRecord ? kNoRecord : base + start);
    }
    arena_.insert(arena_.end(), rows.arena_.begin(), rows.arena_.end());
    garbage_ += rows.garbage_;
    datedRows_ += rows.datedRows_;
    sweepIfWasteful();
}

std::size_t QsoRows::appendRecord(const Row& cells) {
    // Texts that are views into this arena (the row's own old cells among them) are copied out
    // before the arena may move; other texts go straight in.
    const char* const first = arena_.data();
    const char* const last = first + arena_.size();
    const bool fromArena = std::any_of(cells.begin(), cells.end(), [&](std::string_view text) {
        // Only a non-empty text is tested by address, because an empty view's data pointer may lie
        // anywhere.
        return !text.empty() && text.data() >= first && text.data() < last;
    });
    if (fromArena) {
        Row copies;
        // `staged` holds the copies outside the arena and lives until the return. The recursive
        // call then finds no arena views and takes the direct path below.
        std::string staged;
        for (std::string_view text : cells) {
            staged.append(text);
        }
        std::size_t at = 0;
        for (std::size_t column = 0; column < cells.size(); ++column) {
            copies[column] = std::string_view(staged).substr(at, cells[column].size());
            at += cells[column].size();
        }
        return appendRecord(copies);
    }
    // The record's size first, so that the arena grows once and the cells go in by memcpy.
    std::size_t size = 0;
    for (std::string_view text : cells) {
        size += LengthBytes(text.size()) + text.size();
    }
    const std::size_t start = arena_.size();
    // The arena is resized once. For example, "ABC" plus nine empty cells needs 1 + 3 + 9 × 1 = 13
    // bytes.
    arena_.resize(start + size);
    char* out = arena_.data() + start;
    for (std::string_view text : cells) {
        out = PutLength(out, text.size());
        if (!text.empty()) {
            std::memcpy(out, text.data(), text.size());
            out += text.size();
        }
    }
    return start;
}

std::size_t QsoRows::recordSize(std::uint64_t start) const {
    std::size_t at = start;
    // The size is found by walking all kColumns cells, so it equals the head bytes plus the text
    // bytes.
    for (int column = 0; column < kColumns; ++column) {
        const CellHead head = ReadHead(arena_.data(), at);
        at = head.text + head.length;
    }
    return at - start;
}

void QsoRows::sweepIfWasteful() {
    // Sweeping copies every live record once; doing it only when the garbage outweighs the
    // live records keeps the cost of a change constant on average.
    constexpr std::size_t kSmallArena = 1 << 16;
    // Sweeping waits until garbage reaches 64 KiB and is at least half the arena. A 200000-byte
    // arena sweeps at 100000 bytes of garbage but not at 99999.
    if (garbage_ < kSmallArena || garbage_ * 2 < arena_.size()) {
        return;
    }
    Arena swept;
    // Room to grow, so that the next change does not move the whole store at once.
    const std::size_t live = arena_.size() - garbage_;
    swept.reserve(live + live / 2);
    // Records are copied in row order, so the new arena holds them by row with no garbage between
    // them. Each offset is rewritten in place.
    for (std::uint64_t& start : records_) {
        if (start == kNoRecord) {
            continue;
        }
        const std::size_t size = recordSize(start);
        const std::size_t moved = swept.size();
        swept.insert(swept.end(), arena_.begin() + static_cast<std::ptrdiff_t>(start),
                     arena_.begin() + static_cast<std::ptrdiff_t>(start + size));
        start = moved;
    }
    arena_ = std::move(swept);
    garbage_ = 0;
}

QsoRows QsoRows::withColumn(
    int column, int count,
    const std::function<std::optional<std::string_view>(int row)>& textOf) const {
    // A column outside the range, or a count of 0 or less, returns an unchanged copy.
    if (column < 0 || column >= kColumns || count <= 0) {
        return *this;
    }
    QsoRows rewritten;
    const std::size_t live = arena_.size() - garbage_;
    // Room to grow for both, so that the next row added does not move either.
    const std::size_t rows =
        std::max<std::size_t>(records_.size(), static_cast<std::size_t>(count));
    rewritten.reserve(rows + rows / 2, live + live / 2);
    Arena& out = rewritten.arena_;
    const char* const arena = arena_.data();
    // Runs to the larger of the two counts. Rows from `count` on keep their text and textOf is not
    // called for them; rows past storedRows() can only gain text from textOf.
    for (int row = 0; row < std::max(storedRows(), count); ++row) {
        const std::uint64_t start =
            row < storedRows() ? records_[static_cast<std::size_t>(row)] : kNoRecord;
        const std::optional<std::string_view> text =
            row < count ? textOf(row) : std::optional<std::string_view>();
        if (start == kNoRecord) {
            // A row that only the new text would make: the general way.
            Row cells = this->row(row);
            if (text) {
                cells[static_cast<std::size_t>(column)] = *text;
            }
            // rewritten.setRow pads the new store up to this row itself.
            rewritten.setRow(row, cells);
            continue;
        }
        // The record's bytes are copied as they are, but for the cell that changes: no cell is
        // read into a row of its own.
        std::size_t at = start;
        for (int skipped = 0; skipped < column; ++skipped) {
            const CellHead head = ReadHead(arena, at);
            at = head.text + head.length;
        }
        const std::size_t cellStart = at;
        const CellHead cell = ReadHead(arena, at);
        const std::size_t cellEnd = cell.text + cell.length;
        at = cellEnd;
        static_assert(QsoColumn::Date == kColumns - 1);
        // The loop below leaves the last cell's length here. When `column` is the Date column the
        // loop does not run, so the value stays the changed cell's old length.
        std::size_t dateLength = cell.length;  // the date is the last cell
        for (int skipped = column + 1; skipped < kColumns; ++skipped) {
            const CellHead head = ReadHead(arena, at);
            at = head.text + head.length;
            dateLength = head.length;
        }
        const std::size_t end = at;
        const std::size_t newStart = out.size();
        if (!text) {
            out.insert(out.end(), arena + start, arena + end);
        } else {
            // The other nine cells take exactly one zero byte each only when all of them are
            // empty, so the record minus this cell's bytes equals kColumns - 1 just then. Such a
            // row gets no record.
            if (text->empty() && end - start - (cellEnd - cellStart) == kColumns - 1) {
                continue;  // the row's last text is cleared: the row is empty
            }
            // Ten bytes hold any 64-bit length at seven bits a byte (64 / 7 rounded up is 10).
            char length[10];
            const char* const lengthEnd = PutLength(length, text->size());
            out.insert(out.end(), arena + start, arena + cellStart);
            out.insert(out.end(), static_cast<const char*>(length), lengthEnd);
            out.insert(out.end(), text->begin(), text->end());
            out.insert(out.end(), arena + cellEnd, arena + end);
            if (column == QsoColumn::Date) {
                dateLength = text->size();
            }
        }
        rewritten.datedRows_ += dateLength > 0 ? 1 : 0;
        // Pads skipped rows, including rows emptied just above, with kNoRecord before this row's
        // offset is added.
        rewritten.records_.resize(static_cast<std::size_t>(row), kNoRecord);
        rewritten.records_.push_back(newStart);
    }
    return rewritten;
}

void QsoRows::insertRows(int row, int count) {
    if (row < 0 || count <= 0 || row >= storedRows()) {
        return;
    }
    // Only the offsets shift. The arena is untouched, and `datedRows_` stays the same because
    // kNoRecord rows have no date.
    records_.insert(records_.begin() + row, static_cast<std::size_t>(count), kNoRecord);
}

void QsoRows::removeRows(int row, int count) {
    if (row < 0 || count <= 0 || row >= storedRows()) {
        return;
    }
    // Clipped to the stored rows: with 10 stored rows, removing 5 from row 8 removes 2.
    const int removed = std::min(count, storedRows() - row);
    for (int gone = row; gone < row + removed; ++gone) {
        // Counted before the erase, because cell() looks rows up by their index.
        datedRows_ -= cell(QsoColumn::Date, gone).empty() ? 0 : 1;
    }
    const auto first = records_.begin() + row;
    const auto last = first + removed;
    for (auto it = first; it != last; ++it) {
        if (*it != kNoRecord) {
            garbage_ += recordSize(*it);
        }
    }
    records_.erase(first, last);
    sweepIfWasteful();
}

void QsoRows::clear() {
    // std::vector::clear keeps capacity, so bytesHeld() does not drop after a clear.
    arena_.clear();
    records_.clear();
    garbage_ = 0;
    datedRows_ = 0;
}

std::size_t QsoRows::bytesHeld() const {
    // Uses capacity, not size, so reserved room is counted too.
    return arena_.capacity() + records_.capacity() * sizeof(std::uint64_t);
}

void QsoRows::reserve(std::size_t rows, std::size_t bytes) {
    records_.reserve(rows);
    arena_.reserve(bytes);
}

bool operator==(const QsoRows& a, const QsoRows& b) {
    // Compares what the rows read, not their layout. Stores with different garbage, or with an
    // emptied row on one side and no row on the other, compare equal; rows missing on the shorter
    // side read as empty.
    const int rows = std::max(a.storedRows(), b.storedRows());
    for (int row = 0; row < rows; ++row) {
        if (a.row(row) != b.row(row)) {
            return false;
        }
    }
    return true;
}

}  // namespace lumivex
