#include "check/core/DupeIndex.h"

#include <algorithm>
#include <cstdint>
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

std::string DupeKey(std::string_view frequency, std::string_view call) {
    const std::optional<Band> band = BandOfFrequency(frequency);
    if (!band) {
        return {};
    }
    // The band's mark and DupeCall(call), built in place: the index makes one for every row.
    const std::string_view trimmed = TrimmedView(call);
    std::string key;
    if (trimmed.empty()) {
        return key;
    }
    key.reserve(trimmed.size() + 1);
    key += *band == Band::Meters80 ? kKeyOf80m : kKeyOf40m;
    for (const char c : trimmed) {
        key += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return key;
}

Band BandOfKey(const std::string& key) {
    return key.front() == kKeyOf80m ? Band::Meters80 : Band::Meters40;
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

DupeIndex::DupeIndex(const LogDocument& log) : log_(log) {
    rebuild();
}

std::optional<Dupe> DupeIndex::dupeOf(int row) const {
    buildIfStale();
    if (row < 0 || row >= static_cast<int>(keyOfRow_.size())) {
        return std::nullopt;
    }
    const std::string& key = keyOfRow_[static_cast<std::size_t>(row)];
    if (!firstOfRow_.empty()) {
        const int first = firstOfRow_[static_cast<std::size_t>(row)];
        if (first < 0 || first >= row) {
            return std::nullopt;
        }
        return Dupe{first, BandOfKey(key)};
    }
    return firstBefore(key, row);
}

std::optional<Dupe> DupeIndex::find(std::string_view frequency, std::string_view call,
                                    int beforeRow) const {
    buildIfStale();
    return firstBefore(DupeKey(frequency, call), beforeRow);
}

std::optional<Dupe> DupeIndex::firstBefore(const std::string& key, int row) const {
    if (key.empty()) {
        return std::nullopt;
    }
    const auto found = rowsOfKey_.find(key);
    if (found == rowsOfKey_.end() || found->second.front() >= row) {
        return std::nullopt;
    }
    return Dupe{found->second.front(), BandOfKey(key)};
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
    rowsOfKey_ = {};
    firstOfRow_ = {};
}

void DupeIndex::buildIfStale() const {
    if (stale_) {
        stale_ = false;
        rebuild();
    }
}

void DupeIndex::rebuild() const {
    keyOfRow_.assign(static_cast<std::size_t>(log_.rowCount()), std::string());
    rowsOfKey_.clear();
    rowsOfKey_.reserve(keyOfRow_.size());
    // Row by row from the top, so each row goes to the end of its key's rows.
    firstOfRow_.assign(keyOfRow_.size(), -1);
    for (std::size_t row = 0; row < keyOfRow_.size(); ++row) {
        const int at = static_cast<int>(row);
        std::string key =
            DupeKey(log_.cell(QsoColumn::Frequency, at), log_.cell(QsoColumn::Call, at));
        if (!key.empty()) {
            std::vector<int>& rows = rowsOfKey_[key];
            rows.push_back(at);
            firstOfRow_[row] = rows.front();
        }
        keyOfRow_[row] = std::move(key);
    }
}

void DupeIndex::indexRows(int first, int last) {
    for (int row = first; row <= last; ++row) {
        std::string key =
            DupeKey(log_.cell(QsoColumn::Frequency, row), log_.cell(QsoColumn::Call, row));
        std::string& held = keyOfRow_[static_cast<std::size_t>(row)];
        if (key == held) {
            continue;
        }
        firstOfRow_.clear();
        unindexRow(row);
        if (!key.empty()) {
            std::vector<int>& rows = rowsOfKey_[key];
            rows.insert(std::lower_bound(rows.begin(), rows.end(), row), row);
        }
        held = std::move(key);
    }
}

void DupeIndex::unindexRow(int row) {
    std::string& held = keyOfRow_[static_cast<std::size_t>(row)];
    if (held.empty()) {
        return;
    }
    const auto found = rowsOfKey_.find(held);
    std::vector<int>& rows = found->second;
    rows.erase(std::lower_bound(rows.begin(), rows.end(), row));
    if (rows.empty()) {
        rowsOfKey_.erase(found);
    }
    held.clear();
}

void DupeIndex::insertRows(int first, int count) {
    if (first < 0 || first > static_cast<int>(keyOfRow_.size()) || count <= 0) {
        return;
    }
    firstOfRow_.clear();
    // Rows added at the end (a row advance, a larger row count) move no row.
    if (first < static_cast<int>(keyOfRow_.size())) {
        for (auto& [key, rows] : rowsOfKey_) {
            for (auto at = std::lower_bound(rows.begin(), rows.end(), first); at != rows.end();
                 ++at) {
                *at += count;
            }
        }
    }
    keyOfRow_.insert(keyOfRow_.begin() + first, static_cast<std::size_t>(count), std::string());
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
        unindexRow(row);
    }
    if (first + count < size) {  // rows taken from the end move no row
        for (auto& [key, rows] : rowsOfKey_) {
            for (auto at = std::lower_bound(rows.begin(), rows.end(), first); at != rows.end();
                 ++at) {
                *at -= count;
            }
        }
    }
    keyOfRow_.erase(keyOfRow_.begin() + first, keyOfRow_.begin() + first + count);
}

LiveDupeIndex::LiveDupeIndex(LogDocument& log) : DupeIndex(log), followed_(log) {
    followed_.addObserver(this);
}

LiveDupeIndex::~LiveDupeIndex() {
    followed_.removeObserver(this);
}

}  // namespace lumivex
