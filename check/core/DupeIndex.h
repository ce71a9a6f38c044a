// Duplicate QSOs: the same worked call on the same band as an earlier row.
//
// The band is the score's (BandOfFrequency). A blank frequency, or one the score cannot read,
// has no band, and an empty call is nobody: such a row is never a dupe and never the original
// of one. Calls are compared with their blanks at the ends removed and their letters in
// capitals.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/core/LogDocument.h"
#include "platform/core/HugePages.h"
#include "scoring/core/Bands.h"

namespace lumivex {

// A worked call as dupes compare it: without blanks at the ends, a to z in capitals.
std::string DupeCall(std::string_view call);

// The earlier row that a QSO repeats.
struct Dupe {
    int row = 0;
    Band band = Band::Meters80;

    friend bool operator==(const Dupe&, const Dupe&) = default;
};

// Prints a dupe for a failed comparison in the tests.
std::ostream& operator<<(std::ostream& out, const Dupe& dupe);

// The logging window's status line for a dupe: the call as typed (without blanks at the ends),
// the band and the number of the earlier QSO, e.g. "OH2ABC: dupe on 80 m, QSO 12".
std::string DupeStatusText(std::string_view call, const Dupe& dupe);

// The rows of the log's shown rows (0 to rowCount() - 1) by band and call. Hidden rows beyond
// the shown ones are no QSOs and are not indexed.
//
// Built from the document as it is when constructed. As an observer of that document it
// follows each change: changed cells re-index only their rows, inserted and removed rows shift
// the later ones, a reset builds it anew on the next question. LiveDupeIndex attaches it; a
// DupeIndex that is not attached keeps the state it was built from. The document must outlive the
// index.
class DupeIndex : public LogObserver {
  public:
    // The hash of a key (the band's mark and the call as DupeCall gives it). Keys of equal hash
    // are told apart by their texts; the tests hand in a poor hash to make them collide.
    using KeyHash = std::uint64_t (*)(std::string_view key);
    static std::uint64_t DefaultKeyHash(std::string_view key);

    explicit DupeIndex(const LogDocument& log, KeyHash hash = DefaultKeyHash);
    DupeIndex(const DupeIndex&) = delete;
    DupeIndex& operator=(const DupeIndex&) = delete;

    // The first row before `row` with the same band and call, if there is one.
    std::optional<Dupe> dupeOf(int row) const;

    // The first row before `beforeRow` with the band and call of a QSO not yet in the log (the
    // logging window asks with the row the QSO would land in).
    std::optional<Dupe> find(std::string_view frequency, std::string_view call,
                             int beforeRow) const;

    // Builds the index now if a reset left it to the next question: a window asks for it once
    // it shows, so that no key waits for it.
    void buildIfStale() const;

    void tableChanged(const LogChange& change) override;

  private:
    // A key that some row held since the last build: its text, and the rows holding it now as a
    // list through nextOfRow_ in ascending order (first and last -1 when no row holds it).
    //
    // A key's text stands in the key itself when it is short, as nearly every call is, so that
    // finding a key touches its place in the table and the key only; a longer text stands in
    // keyText_, and the key holds where.
    struct Key {
        static constexpr std::size_t kShortText = 20;
        int first = -1;
        int last = -1;
        std::uint32_t textSize = 0;
        char text[kShortText] = {};
    };
    // A place of the open-addressing table: the hash of a key and the key's number, or -1.
    struct Slot {
        std::uint64_t hash = 0;
        int key = -1;
    };

    std::string_view keyText(const Key& key) const;
    Band bandOf(const Key& key) const;
    // The number of the key `text` (of hash `hash`), or -1 when no row held it since the build.
    int findKey(std::string_view text, std::uint64_t hash) const;
    int addKey(std::string_view text, std::uint64_t hash) const;
    void growTable() const;
    void growTable(std::size_t size) const;
    void link(int row, int key) const;
    void unlink(int row);
    void markStale();
    void rebuild() const;
    void indexRows(int first, int last);
    void insertRows(int first, int count);
    void removeRows(int first, int count);

    // The large lists of a large log, on huge pages where the system gives them: a build looks
    // up the table and the keys at random, and on small pages nearly every look-up would also
    // miss the address cache.
    template <typename T>
    using Large = std::vector<T, HugePageAllocator<T>>;

    const LogDocument& log_;
    KeyHash hash_;
    // The key of each shown row, -1 for a row that can be no dupe.
    mutable Large<int> keyOfRow_;
    // The next row holding the same key, -1 after the last.
    mutable Large<int> nextOfRow_;
    // From a build until the next change of a key: the first row holding each row's key, times
    // two, plus one on 40 m; -1 for a row without a key. A check asks for every row, and this
    // spares it a look at the row's key for each. (A log of 2^30 rows would hold gigabytes of
    // its own before this overflows.)
    mutable Large<int> firstOfRow_;
    mutable Large<Key> keys_;
    // The texts of the keys too long to stand in the key, one after another.
    mutable std::string keyText_;
    // The table from hashes to keys, a power of two in size and at most half full.
    mutable Large<Slot> slots_;
    // After a reset the index is empty until the next question builds it.
    mutable bool stale_ = false;
};

// A DupeIndex that follows its document for as long as it lives.
class LiveDupeIndex : public DupeIndex {
  public:
    explicit LiveDupeIndex(LogDocument& log, KeyHash hash = DefaultKeyHash);
    ~LiveDupeIndex() override;

  private:
    LogDocument& followed_;
};

}  // namespace lumivex
