#include "check/core/DupeIndex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>

#include "log/core/QsoColumns.h"
#include "log/core/QsoNumber.h"
#include "platform/core/Errors.h"
#include "platform/core/IntConversion.h"
#include "platform/core/Text.h"

namespace lumivex {

namespace {

constexpr char kKeyOf80m = '8';
constexpr char kKeyOf40m = '4';
// The table's size before the first key, and its fill at most: half its places.
constexpr std::size_t kFirstTableSize = 64;

// The key of a row into `key`: the band's mark and DupeCall(call), built in place (the index
// makes one for every row). Empty for a row that can be no dupe.
void DupeKey(std::string_view frequency, std::string_view call, std::string& key) {
    key.clear();
    const std::string_view trimmed = TrimmedView(call);
    if (trimmed.empty()) {
        return;
    }
    const std::optional<Band> band = BandOfFrequency(frequency);
    if (!band) {
        return;
    }
    key += *band == Band::Meters80 ? kKeyOf80m : kKeyOf40m;
    for (const char c : trimmed) {
        key += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
}

}  // namespace

std::string DupeCall(std::string_view call) {
    std::string text = Trim(call);
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

std::ostream& operator<<(std::ostream& out, const Dupe& dupe) {
    return out << "row " << dupe.row << " on " << BandName(dupe.band);
}

std::string DupeStatusText(std::string_view call, const Dupe& dupe) {
    return Trim(call) + ": dupe on " + std::string(BandName(dupe.band)) + ", QSO " +
           IntToStr(QsoNumberOfRow(dupe.row));
}

std::uint64_t DupeIndex::DefaultKeyHash(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}

DupeIndex::DupeIndex(const LogDocument& log, KeyHash hash) : log_(log), hash_(hash) {
    rebuild();
}

std::string_view DupeIndex::keyText(const Key& key) const {
    if (key.textSize <= Key::kShortText) {
        return {key.text, key.textSize};
    }
    std::size_t at = 0;
    std::memcpy(&at, key.text, sizeof at);
    return std::string_view(keyText_).substr(at, key.textSize);
}

Band DupeIndex::bandOf(const Key& key) const {
    return key.text[0] == kKeyOf80m ? Band::Meters80 : Band::Meters40;
}

std::optional<Dupe> DupeIndex::dupeOf(int row) const {
    buildIfStale();
    if (row < 0 || row >= static_cast<int>(keyOfRow_.size())) {
        return std::nullopt;
    }
    const auto at = static_cast<std::size_t>(row);
    if (!firstOfRow_.empty()) {
        // Answered from the row's own entry: a check that asks for every row reads this list
        // in order and never jumps to the keys.
        const int first = firstOfRow_[at];
        if (first < 0 || first >> 1 >= row) {
            return std::nullopt;
        }
        return Dupe{first >> 1, (first & 1) != 0 ? Band::Meters40 : Band::Meters80};
    }
    const int id = keyOfRow_[at];
    if (id < 0) {
        return std::nullopt;
    }
    const Key& key = keys_[static_cast<std::size_t>(id)];
    if (key.first >= row) {
        return std::nullopt;
    }
    return Dupe{key.first, bandOf(key)};
}

std::optional<Dupe> DupeIndex::find(std::string_view frequency, std::string_view call,
                                    int beforeRow) const {
    buildIfStale();
    std::string text;
    DupeKey(frequency, call, text);
    if (text.empty()) {
        return std::nullopt;
    }
    const int id = findKey(text, hash_(text));
    if (id < 0) {
        return std::nullopt;
    }
    const Key& key = keys_[static_cast<std::size_t>(id)];
    if (key.first < 0 || key.first >= beforeRow) {
        return std::nullopt;
    }
    return Dupe{key.first, bandOf(key)};
}

int DupeIndex::findKey(std::string_view text, std::uint64_t hash) const {
    if (slots_.empty()) {
        return -1;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.key < 0) {
            return -1;
        }
        if (slot.hash == hash && keyText(keys_[static_cast<std::size_t>(slot.key)]) == text) {
            return slot.key;
        }
    }
}

int DupeIndex::addKey(std::string_view text, std::uint64_t hash) const {
    if (2 * (keys_.size() + 1) > slots_.size()) {
        growTable();
    }
    const int id = static_cast<int>(keys_.size());
    Key& key = keys_.emplace_back();
    key.textSize = static_cast<std::uint32_t>(text.size());
    if (text.size() <= Key::kShortText) {
        std::memcpy(key.text, text.data(), text.size());
    } else {
        const std::size_t at = keyText_.size();
        static_assert(sizeof at <= Key::kShortText);
        std::memcpy(key.text, &at, sizeof at);
        keyText_ += text;
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at].key >= 0) {
        at = (at + 1) & mask;
    }
    slots_[at] = {hash, id};
    return id;
}

void DupeIndex::growTable() const {
    growTable(std::max(kFirstTableSize, 2 * slots_.size()));
}

void DupeIndex::growTable(std::size_t size) const {
    Large<Slot> grown(size);
    const std::size_t mask = grown.size() - 1;
    for (const Slot& slot : slots_) {
        if (slot.key < 0) {
            continue;
        }
        std::size_t at = slot.hash & mask;
        while (grown[at].key >= 0) {
            at = (at + 1) & mask;
        }
        grown[at] = slot;
    }
    slots_ = std::move(grown);
}

void DupeIndex::link(int row, int id) const {
    Key& key = keys_[static_cast<std::size_t>(id)];
    const auto next = [this](int at) -> int& { return nextOfRow_[static_cast<std::size_t>(at)]; };
    keyOfRow_[static_cast<std::size_t>(row)] = id;
    if (key.first < 0) {
        key.first = key.last = row;
        next(row) = -1;
    } else if (row > key.last) {  // a build, or a row at the end
        next(key.last) = row;
        next(row) = -1;
        key.last = row;
    } else if (row < key.first) {
        next(row) = key.first;
        key.first = row;
    } else {
        int before = key.first;
        while (next(before) < row) {
            before = next(before);
        }
        next(row) = next(before);
        next(before) = row;
    }
}

void DupeIndex::unlink(int row) {
    int& id = keyOfRow_[static_cast<std::size_t>(row)];
    if (id < 0) {
        return;
    }
    Key& key = keys_[static_cast<std::size_t>(id)];
    const auto next = [this](int at) -> int& { return nextOfRow_[static_cast<std::size_t>(at)]; };
    if (key.first == row) {
        key.first = next(row);
        if (key.first < 0) {
            key.last = -1;
        }
    } else {
        int before = key.first;
        while (next(before) != row) {
            before = next(before);
        }
        next(before) = next(row);
        if (key.last == row) {
            key.last = before;
        }
    }
    next(row) = -1;
    id = -1;
}

void DupeIndex::tableChanged(const LogChange& change) {
    if (stale_) {
        return;  // the next question builds it from the document as it stands then
    }
    switch (change.kind) {
        case LogChange::Kind::Station:
            return;
        case LogChange::Kind::Cells:
            if (change.column == -1 || change.column == QsoColumn::Frequency ||
                change.column == QsoColumn::Call) {
                indexRows(std::max(change.first, 0),
                          std::min(change.last, static_cast<int>(keyOfRow_.size()) - 1));
            }
            return;
        case LogChange::Kind::RowsInserted:
            insertRows(change.first, change.last - change.first + 1);
            break;
        case LogChange::Kind::RowsRemoved:
            removeRows(change.first, change.last - change.first + 1);
            break;
        case LogChange::Kind::Reset:
            // A load or an emptying: built on the next question, so that a load that asks
            // none (the score, the Cabrillo log) does not wait for it.
            markStale();
            return;
    }
    // A change that does not add up to the rows shown is treated as a reset.
    if (static_cast<int>(keyOfRow_.size()) != log_.rowCount()) {
        markStale();
    }
}

void DupeIndex::markStale() {
    stale_ = true;
    keyOfRow_ = {};
    nextOfRow_ = {};
    firstOfRow_ = {};
    keys_ = {};
    keyText_ = {};
    slots_ = {};
}

void DupeIndex::buildIfStale() const {
    if (stale_) {
        stale_ = false;
        rebuild();
    }
}

void DupeIndex::rebuild() const {
    const auto rows = static_cast<std::size_t>(log_.rowCount());
    // Room for the log to grow, so that the first QSO logged after a build does not move the
    // lists of a large log; room not written takes no memory.
    keyOfRow_.reserve(rows + rows / 2 + 64);
    nextOfRow_.reserve(rows + rows / 2 + 64);
    keyOfRow_.assign(rows, -1);
    nextOfRow_.assign(rows, -1);
    firstOfRow_.assign(rows, -1);
    keys_.clear();
    keyText_.clear();
    slots_.clear();
    // A place for each row, so that a log of calls worked once each does not grow the table.
    growTable(std::bit_ceil(std::max(kFirstTableSize, rows)));
    // At a million rows the table and the keys are far larger than the caches, and each row's
    // look-up would wait for memory twice: its place in the table, then its key. So the rows'
    // keys are made a few rows ahead, their places fetched early, and their keys once the
    // places have come in.
    constexpr std::size_t kAhead = 16;
    constexpr std::size_t kHalfAhead = kAhead / 2;
    std::array<std::string, kAhead> texts;
    std::array<std::uint64_t, kAhead> hashes{};
    const auto prepare = [&](std::size_t row) {
        std::string& text = texts[row % kAhead];
        const auto at = static_cast<int>(row);
        DupeKey(log_.cell(QsoColumn::Frequency, at), log_.cell(QsoColumn::Call, at), text);
        if (!text.empty()) {
            hashes[row % kAhead] = hash_(text);
            __builtin_prefetch(&slots_[hashes[row % kAhead] & (slots_.size() - 1)]);
        }
    };
    const auto fetchKey = [&](std::size_t row) {
        if (texts[row % kAhead].empty()) {
            return;
        }
        const Slot& slot = slots_[hashes[row % kAhead] & (slots_.size() - 1)];
        if (slot.key >= 0) {
            __builtin_prefetch(&keys_[static_cast<std::size_t>(slot.key)]);
        }
    };
    for (std::size_t row = 0; row < std::min(rows, kAhead); ++row) {
        prepare(row);
    }
    for (std::size_t row = 0; row < rows; ++row) {
        if (row + kHalfAhead < rows) {
            fetchKey(row + kHalfAhead);
        }
        const std::string& text = texts[row % kAhead];
        if (!text.empty()) {
            const std::uint64_t hash = hashes[row % kAhead];
            int id = findKey(text, hash);
            id = id >= 0 ? id : addKey(text, hash);
            Key& key = keys_[static_cast<std::size_t>(id)];
            // Row by row from the top: each row is its key's last so far. The rows' lists are
            // linked below, in one pass that does not jump through memory.
            if (key.first < 0) {
                key.first = static_cast<int>(row);
            }
            key.last = static_cast<int>(row);
            keyOfRow_[row] = id;
            firstOfRow_[row] = key.first << 1 | (bandOf(key) == Band::Meters40 ? 1 : 0);
        }
        if (row + kAhead < rows) {
            prepare(row + kAhead);
        }
    }
    // Each row's next row of the same key, from the bottom up: the latest row seen of each key
    // is the next of the row above it.
    std::vector<int> below(keys_.size(), -1);
    for (std::size_t row = rows; row-- > 0;) {
        const int id = keyOfRow_[row];
        if (id >= 0) {
            int& next = below[static_cast<std::size_t>(id)];
            nextOfRow_[row] = next;
            next = static_cast<int>(row);
        }
    }
}

void DupeIndex::indexRows(int first, int last) {
    std::string text;
    for (int row = first; row <= last; ++row) {
        DupeKey(log_.cell(QsoColumn::Frequency, row), log_.cell(QsoColumn::Call, row), text);
        const int held = keyOfRow_[static_cast<std::size_t>(row)];
        if (held < 0 ? text.empty() : keyText(keys_[static_cast<std::size_t>(held)]) == text) {
            continue;
        }
        firstOfRow_.clear();
        unlink(row);
        if (!text.empty()) {
            const std::uint64_t hash = hash_(text);
            const int id = findKey(text, hash);
            link(row, id >= 0 ? id : addKey(text, hash));
        }
    }
}

void DupeIndex::insertRows(int first, int count) {
    if (first < 0 || first > static_cast<int>(keyOfRow_.size()) || count <= 0) {
        return;
    }
    // Rows added at the end (a row advance, a larger row count) move no row.
    firstOfRow_.clear();
    if (first < static_cast<int>(keyOfRow_.size())) {
        const auto shifted = [first, count](int& row) {
            if (row >= first) {
                row += count;
            }
        };
        std::for_each(nextOfRow_.begin(), nextOfRow_.end(), shifted);
        for (Key& key : keys_) {
            shifted(key.first);
            shifted(key.last);
        }
    }
    keyOfRow_.insert(keyOfRow_.begin() + first, static_cast<std::size_t>(count), -1);
    nextOfRow_.insert(nextOfRow_.begin() + first, static_cast<std::size_t>(count), -1);
    // Rows inserted by inserting are empty, but rows shown again by a larger row count show the
    // cells they kept while hidden.
    indexRows(first, first + count - 1);
}

void DupeIndex::removeRows(int first, int count) {
    const int size = static_cast<int>(keyOfRow_.size());
    if (first < 0 || first >= size || count <= 0) {
        return;
    }
    firstOfRow_.clear();
    count = std::min(count, size - first);
    for (int row = first; row < first + count; ++row) {
        unlink(row);
    }
    if (first + count < size) {  // rows taken from the end move no row
        const auto shifted = [first, count](int& row) {
            if (row >= first) {
                row -= count;
            }
        };
        std::for_each(nextOfRow_.begin(), nextOfRow_.end(), shifted);
        for (Key& key : keys_) {
            shifted(key.first);
            shifted(key.last);
        }
    }
    keyOfRow_.erase(keyOfRow_.begin() + first, keyOfRow_.begin() + first + count);
    nextOfRow_.erase(nextOfRow_.begin() + first, nextOfRow_.begin() + first + count);
}

LiveDupeIndex::LiveDupeIndex(LogDocument& log, KeyHash hash)
    : DupeIndex(log, hash), followed_(log) {
    followed_.addObserver(this);
}

LiveDupeIndex::~LiveDupeIndex() {
    followed_.removeObserver(this);
}

}  // namespace lumivex
