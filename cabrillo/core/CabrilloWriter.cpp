#include "cabrillo/core/CabrilloWriter.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <chrono>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>

#include "cabrillo/core/QsoLayout.h"
#include "log/core/QsoColumns.h"
#include "log/core/QsoNumber.h"
#include "platform/core/IntConversion.h"
#include "platform/core/ProgramVersion.h"
#include "platform/core/Progress.h"
#include "platform/core/Text.h"

namespace lumivex {

namespace {

constexpr std::size_t kOperatorChars = 9;
constexpr std::size_t kPowerStart = 9;
constexpr std::size_t kPowerChars = 15;
constexpr std::string_view kSingleOperator = "SINGLE-OP";

// The CATEGORY-MODE value of a mode, or nothing while the mode is neither CW nor PH.
std::optional<std::string_view> CategoryMode(std::string_view mode) {
    if (mode == "CW") {
        return "CW";
    }
    if (mode == "PH") {
        return "SSB";
    }
    return std::nullopt;
}

std::optional<std::string_view> CategoryBandName(CategoryBand band) {
    switch (band) {
        case CategoryBand::Band80m:
            return "80M";
        case CategoryBand::Band40m:
            return "40M";
        case CategoryBand::All:
            return "ALL";
        case CategoryBand::None:
            break;
    }
    return std::nullopt;
}

}  // namespace

void WriteCabrilloHeader(const StationData& station, const CabrilloClaims& claims,
                         std::vector<std::string>& lines) {
    const std::string operatorCategory = CategoryOperator(station.category);
    lines.emplace_back("START-OF-LOG: 3.0");
    lines.push_back("CONTEST: " + station.contest);
    lines.push_back("CALLSIGN: " + station.callsign);
    lines.push_back("CATEGORY-OPERATOR: " + operatorCategory);
    if (const auto mode = CategoryMode(station.mode)) {
        lines.push_back("CATEGORY-MODE: " + std::string(*mode));
    }
    if (const auto band = CategoryBandName(claims.band)) {
        lines.push_back("CATEGORY-BAND: " + std::string(*band));
    }
    lines.push_back("CATEGORY-POWER: " + CategoryPower(station.category));
    if (operatorCategory == kSingleOperator) {
        lines.emplace_back("CATEGORY-TRANSMITTER: ONE");
    }
    if (claims.claimedScore) {
        lines.push_back("CLAIMED-SCORE: " + IntToStr(*claims.claimedScore));
    }
    lines.push_back("OPERATORS: " + station.operators);
    lines.push_back("NAME: " + station.name);
    for (const std::string& address : station.address) {
        lines.push_back("ADDRESS: " + address);
    }
    lines.push_back(std::string(kCreatedByTag) + " " + std::string(kThisProgramName) + " " +
                    kProgramVersion);
    lines.push_back("EMAIL: " + station.email);
    for (const std::string& soapbox : station.soapbox) {
        lines.push_back("SOAPBOX: " + soapbox);
    }
}

std::string CategoryOperator(const std::string& category) {
    return Trim(LeftChars(category, kOperatorChars));
}

std::string CategoryPower(const std::string& category) {
    if (category.size() <= kPowerStart) {
        return {};
    }
    return Trim(std::string_view(category).substr(kPowerStart, kPowerChars));
}

namespace {

// The values of a row's QSO line, from its cells.
QsoValues QsoLineValues(const StationData& station, const QsoRows::Row& cells) {
    QsoValues values;
    for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
        if (const int column = kGridColumnOfField[field]; column > 0) {
            values[field] = cells[static_cast<std::size_t>(column)];
        }
    }
    values[kModeField] = station.mode;
    values[kDateField] = QsoDate(station, cells);
    values[kOwnCallField] = station.callsign;
    return values;
}

QsoValues QsoLineValues(const StationData& station, const QsoRows& rows, int row) {
    return QsoLineValues(station, rows.row(row));
}

// True when `text` is the QSO number of `row` as NumberWrittenRows writes it.
bool HoldsQsoNumber(std::string_view text, int row) {
    char digits[16];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), QsoNumberOfRow(row)).ptr;
    return text == std::string_view(digits, static_cast<std::size_t>(end - digits));
}

}  // namespace

std::string QsoLine(const StationData& station, const QsoRows& rows, int row) {
    return FormatQsoLine(QsoLineValues(station, rows, row));
}

namespace {

// The lines of the log from the first `rowCount` rows, one at a time; the QSO lines are made
// in one buffer, so a view is valid only during its call. Each row's record is read once, for
// its line and for its number. Returns whether every row written holds its QSO number.
bool ForEachLine(const StationData& station, const QsoRows& rows, int rowCount,
                 const CabrilloClaims& claims,
                 const std::function<void(std::string_view line)>& take) {
    std::vector<std::string> header;
    WriteCabrilloHeader(station, claims, header);
    for (const std::string& line : header) {
        take(line);
    }
    bool numbered = true;
    std::string line;
    for (int row = 0; row < rowCount; ++row) {
        ReportProgressEvery(static_cast<std::size_t>(row), static_cast<std::size_t>(rowCount));
        const QsoRows::Row cells = rows.row(row);
        if (IsWrittenRow(cells)) {
            line.clear();
            AppendQsoLine(line, QsoLineValues(station, cells));
            take(line);
            numbered = numbered && HoldsQsoNumber(cells[QsoColumn::RowNumber], row);
        }
    }
    take("END-OF-LOG:");
    return numbered;
}

// The QSO lines of rows `first` to `last` - 1, each made straight into the room that `out` gives
// for it: `out.room(size)` returns where a line of `size` bytes goes, with kQsoLineSlack bytes
// after it that may be written, and `out.made(end)` takes the line that ends at `end`. Returns
// whether every row written holds its QSO number.
template <typename Out>
bool MakeQsoLines(const StationData& station, const QsoRows& rows, int first, int last, Out& out) {
    bool numbered = true;
    for (int row = first; row < last; ++row) {
        ReportProgressEvery(static_cast<std::size_t>(row - first),
                            static_cast<std::size_t>(last - first));
        const QsoRows::Row cells = rows.row(row);
        if (IsWrittenRow(cells)) {
            QsoValues values = QsoLineValues(station, cells);
            const std::size_t size = TrimQsoLineEnd(values);
            out.made(PutQsoLine(out.room(size), values));
            numbered = numbered && HoldsQsoNumber(cells[QsoColumn::RowNumber], row);
        }
    }
    return numbered;
}

// The text of a file in pieces of about a megabyte, held until the header has gone first.
class TextPieces {
  public:
    TextPieces(const StationData& station, LaterClaims claims,
               const std::function<void(std::string_view text)>& take)
        : station_(station), claims_(std::move(claims)), take_(&take), piece_(kPieceBytes) {}
    // Pieces made aside, all held until another's takeHeld() hands them over.
    explicit TextPieces(const StationData& station) : station_(station), piece_(kPieceBytes) {}

    char* room(std::size_t size) {
        // Each line is followed by CR LF.
        if (piece_.filled + size + 2 + kQsoLineSlack > piece_.capacity) {
            handOver();
            if (size + 2 + kQsoLineSlack > piece_.capacity) {
                piece_ = Piece(size + 2 + kQsoLineSlack);
            }
        }
        return piece_.bytes.get() + piece_.filled;
    }
    void made(char* end) {
        std::memcpy(end, "\r\n", 2);
        piece_.filled = static_cast<std::size_t>(end + 2 - piece_.bytes.get());
    }
    void add(std::string_view line) {
        char* const at = room(line.size());
        std::memcpy(at, line.data(), line.size());
        made(at + line.size());
    }

    // Hands over what `aside` made, after what this made.
    void takeHeld(TextPieces& aside) {
        aside.handOver();
        handOver();
        if (claims_.valid()) {
            sendHeader();
        }
        for (const Piece& piece : aside.held_) {
            (*take_)(piece.text());
        }
        aside.held_.clear();
    }

    // Hands over what is left, after the header if it has not gone yet.
    void finish() {
        handOver();
        if (claims_.valid()) {
            sendHeader();
        }
    }

  private:
    // At most 64 pieces are held while the claims are worked out.
    static constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
    static constexpr std::size_t kHeldPieces = 64;

    struct Piece {
        explicit Piece(std::size_t capacity)
            : bytes(std::make_unique_for_overwrite<char[]>(capacity)), capacity(capacity) {}
        std::string_view text() const { return {bytes.get(), filled}; }

        std::unique_ptr<char[]> bytes;
        std::size_t capacity;
        std::size_t filled = 0;
    };

    void handOver() {
        if (piece_.filled == 0) {
            return;
        }
        if (take_ == nullptr) {
            held_.push_back(std::exchange(piece_, Piece(kPieceBytes)));
            return;
        }
        // The claims are a future until the header has gone.
        if (claims_.valid() && held_.size() < kHeldPieces &&
            claims_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            held_.push_back(std::exchange(piece_, Piece(kPieceBytes)));
            return;
        }
        if (claims_.valid()) {
            sendHeader();
        }
        (*take_)(piece_.text());
        piece_.filled = 0;
    }

    void sendHeader() {
        std::vector<std::string> header;
        WriteCabrilloHeader(station_, claims_.get(), header);
        std::string text;
        for (const std::string& line : header) {
            text += line;
            text += "\r\n";
        }
        (*take_)(text);
        for (const Piece& piece : held_) {
            (*take_)(piece.text());
        }
        held_.clear();
    }

    const StationData& station_;
    LaterClaims claims_;
    const std::function<void(std::string_view text)>* take_ = nullptr;
    std::vector<Piece> held_;
    Piece piece_;
};

// Held lines with room for the slack of each line.
class HeldLineRoom {
  public:
    explicit HeldLineRoom(HeldLines& lines) : lines_(lines) {}
    char* room(std::size_t size) { return lines_.appendRoom(size, kQsoLineSlack); }
    void made(char*) {}

  private:
    HeldLines& lines_;
};

}  // namespace

LaterClaims ClaimsNow(const CabrilloClaims& claims) {
    std::promise<CabrilloClaims> given;
    given.set_value(claims);
    return given.get_future();
}

bool ForEachCabrilloText(const LogDocument& log, LaterClaims claims,
                         const std::function<void(std::string_view text)>& take) {
    // The second half of a large log is made on another thread meanwhile, into pieces held
    // aside (the future's end waits for the thread, also when this one stops early).
    constexpr int kRowsToShare = 32768;
    const int rowCount = log.rowCount();
    const int half = rowCount >= kRowsToShare ? rowCount / 2 : rowCount;
    TextPieces aside(log.station());
    [[maybe_unused]] const std::uint64_t revision = log.revision();
    std::future<bool> asideNumbered;
    if (half < rowCount) {
        asideNumbered = std::async(std::launch::async, [&log, &aside, half, rowCount] {
            return MakeQsoLines(log.station(), log.rows(), half, rowCount, aside);
        });
    }
    TextPieces pieces(log.station(), std::move(claims), take);
    bool numbered = MakeQsoLines(log.station(), log.rows(), 0, half, pieces);
    if (asideNumbered.valid()) {
        numbered = asideNumbered.get() && numbered;
        assert(log.revision() == revision && "the log changed while a thread read it");
        pieces.takeHeld(aside);
    }
    pieces.add("END-OF-LOG:");
    pieces.finish();
    return numbered;
}

HeldLines CabrilloHeldLines(const LogDocument& log, LaterClaims claims) {
    HeldLines lines;
    lines.reserve(static_cast<std::size_t>(std::max(log.rowCount(), 0)) + 32);
    HeldLineRoom room(lines);
    MakeQsoLines(log.station(), log.rows(), 0, log.rowCount(), room);
    lines.append("END-OF-LOG:");
    std::vector<std::string> header;
    WriteCabrilloHeader(log.station(), claims.get(), header);
    lines.prepend(header);
    return lines;
}

std::vector<std::string> CabrilloLogLines(const StationData& station, const QsoRows& rows,
                                          int rowCount, const CabrilloClaims& claims) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(std::max(rowCount, 0)) + 22);
    ForEachLine(station, rows, rowCount, claims,
                [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

bool ForEachCabrilloLine(const LogDocument& log, const CabrilloClaims& claims,
                         const std::function<void(std::string_view line)>& take) {
    return ForEachLine(log.station(), log.rows(), log.rowCount(), claims, take);
}

std::vector<std::string> CabrilloLogLines(const LogDocument& log, const CabrilloClaims& claims) {
    return CabrilloLogLines(log.station(), log.rows(), log.rowCount(), claims);
}

void NumberWrittenRows(LogDocument& log) {
    if (std::optional<QsoRows> numbered = NumberedWrittenRows(log)) {
        log.takeNumberedRows(std::move(*numbered));
    }
}

std::optional<QsoRows> NumberedWrittenRows(const LogDocument& log) {
    char digits[16];
    return log.numberedRows([&](int row) -> std::optional<std::string_view> {
        if (!IsWrittenRow(log.rows(), row)) {
            return std::nullopt;
        }
        const auto end =
            std::to_chars(std::begin(digits), std::end(digits), QsoNumberOfRow(row)).ptr;
        return std::string_view(digits, static_cast<std::size_t>(end - digits));
    });
}

void BuildCabrilloLog(LogDocument& log, const CabrilloClaims& claims,
                      std::vector<std::string>& lines) {
    lines = CabrilloLogLines(log, claims);
    NumberWrittenRows(log);
}

}  // namespace lumivex
