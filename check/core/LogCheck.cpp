/*
 * Checks a log document before it is written as a Cabrillo log, and hands each problem found to a
 * caller's function. A Checker checks the station header once, then walks the shown rows in order:
 * each written row is checked field by field, and any other row is looked at only for data that
 * would be left out. Each written QSO is also compared with the previous written QSO, kept in an
 * Above record, for time order, midnight, sent-number sequence and date spacing. Every QSO problem
 * is built in one reused Problem, so a caller that keeps problems must copy them, as CheckLog
 * does. Dupes come from a DupeIndex that the caller supplies, or that the one-argument CheckLog
 * builds from the log.
 */
#include "check/core/LogCheck.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>

#include "log/core/QsoColumns.h"
#include "log/core/QsoNumber.h"
#include "log/core/QsoTimes.h"
#include "log/core/StationLists.h"
#include "platform/core/IntConversion.h"
#include "platform/core/Progress.h"
#include "platform/core/Text.h"
#include "scoring/core/MultiplierTable.h"

namespace lumivex {

namespace {

using Severity = Problem::Severity;

// The bands of the contests, in kHz.
constexpr std::int64_t k80mLowKhz = 3500;
constexpr std::int64_t k80mHighKhz = 3800;
// Both ends count as inside, so 3500, 3800, 7000 and 7200 kHz all pass checkFrequency.
constexpr std::int64_t k40mLowKhz = 7000;
constexpr std::int64_t k40mHighKhz = 7200;
// Serial numbers longer than this are not followed from QSO to QSO.
constexpr std::size_t kLongestFollowedNumber = 18;
// The longest values that a Cabrillo 3.0 header line takes.
constexpr std::size_t kLongestName = 75;
// Each address line is checked against this on its own, not their total.
constexpr std::size_t kLongestAddress = 45;
constexpr std::size_t kLongestSoapbox = 75;
// Used by checkDayOrder to weigh whole days against the minutes within them.
constexpr int kMinutesPerDay = 24 * 60;

// Added to the error for a blank inside the station callsign or inside any QSO cell.
constexpr std::string_view kSplitsAtBlanks = "the contest's checker splits QSO lines at blanks";

// ASCII digits only; no locale is consulted.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Takes both cases, unlike IsCallsignChar, so IsCallsign accepts lower case that AllCallsignChars
// has already rejected.
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The characters of a Cabrillo callsign.
bool IsCallsignChar(char c) {
    // Only capitals pass, so a worked call typed in lower case gets checkCall's error, not its
    // weaker callsign warning.
    return (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '/';
}

// An empty call passes; checkStation tests emptiness before this.
bool AllCallsignChars(std::string_view call) {
    return std::all_of(call.begin(), call.end(), IsCallsignChar);
}

// Shared by the station callsign and the worked call checks, so both read alike.
constexpr std::string_view kCallsignChars =
    "holds characters other than A-Z, 0-9 and \"/\" (expected capitals, digits and \"/\" only)";

// An empty text is not all digits, so every caller also rejects empty numbers through this.
bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// The value of a text of digits, or nothing when it has more digits than are followed.
std::optional<std::uint64_t> DigitsValue(std::string_view digits) {
    // Expects digits only, as its callers check first. Up to 18 digits stay below 10^18, far
    // inside uint64_t, so the loop below cannot overflow; longer numbers give nothing and are then
    // not followed.
    if (digits.size() > kLongestFollowedNumber) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : digits) {
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

// Nothing inside the text is escaped; a quote in it is shown as it stands.
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

// A number as text without an allocation, for the problems that a large log can have in
// nearly every row.
class NumberText {
  public:
    // An int needs at most 11 characters with its minus sign, so the 12 always hold the whole
    // number.
    explicit NumberText(int value) {
        size_ = static_cast<std::size_t>(
            std::to_chars(digits_.data(), digits_.data() + digits_.size(), value).ptr -
            digits_.data());
    }
    std::string_view view() const { return {digits_.data(), size_}; }

  private:
    std::array<char, 12> digits_{};
    std::size_t size_ = 0;
};

// The name of a QSO column in the texts of its problems.
std::string_view ColumnName(int column) {
    // A column's number picks its entry, so the order of these names follows the QsoColumn
    // numbering.
    static constexpr std::array<std::string_view, QsoColumn::Count> kNames = {
        "number",
        "frequency",
        "time",
        "report sent",
        "sent number",
        "own region code",
        "worked call",
        "report received",
        "received number",
        "received region code",
        "date",
    };
    return kNames[static_cast<std::size_t>(column)];
}

// A worked call: letters and digits with at least one of each, before or after which one
// further part of letters or digits may stand, set apart by "/" (OH2ABC/P, OH/DL1ABC,
// DL/OH2ABC/P).
bool IsCallsign(std::string_view call) {
    std::array<std::string_view, 3> parts;
    std::size_t count = 0;
    while (true) {
        // A fourth part fails: "A/B/C/D" fills three parts and then stops here.
        if (count == parts.size()) {
            return false;
        }
        const std::size_t slash = call.find('/');
        parts[count++] = call.substr(0, slash);
        if (slash == std::string_view::npos) {
            break;
        }
        call.remove_prefix(slash + 1);
    }
    bool hasBase = false;
    for (std::size_t at = 0; at < count; ++at) {
        const std::string_view part = parts[at];
        if (part.empty() || !std::all_of(part.begin(), part.end(),
                                         [](char c) { return IsDigit(c) || IsLetter(c); })) {
            // A doubled, leading or trailing "/" gives an empty part, so "OH2ABC/" fails here, as
            // does an empty call.
            return false;
        }
        // With one or two parts any mixed part will do: "OH/DL1ABC" passes through its second part
        // and "OH2ABC/P" through its first, while "DL/P" has no mixed part and fails.
        const bool mixed = std::any_of(part.begin(), part.end(), IsDigit) &&
                           std::any_of(part.begin(), part.end(), IsLetter);
        // Of three parts, the middle one is the call itself.
        if (mixed && (count < 3 || at == 1)) {
            hasBase = true;
        }
    }
    return hasBase;
}

// local@domain.tld: one "@" with something before it, and a domain of at least two dot-parted
// names, none of them empty; no blanks anywhere.
bool IsEmailAddress(std::string_view email) {
    // An "@" at the start means nothing stands before it.
    const std::size_t at = email.find('@');
    if (at == 0 || at == std::string_view::npos ||
        std::any_of(email.begin(), email.end(), IsBlankChar)) {
        return false;
    }
    const std::string_view domain = email.substr(at + 1);
    // A second "@" fails, and so does a domain without any dot.
    if (domain.find('@') != std::string_view::npos || domain.find('.') == std::string_view::npos) {
        return false;
    }
    return !domain.starts_with('.') && !domain.ends_with('.') &&
           domain.find("..") == std::string_view::npos;
}

bool IsLeapYear(int year) {
    // The Gregorian rule: 1900 is no leap year, 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A date "YYYY-MM-DD" that the calendar has (from the year 1 on).
bool IsCalendarDate(std::string_view date) {
    // The fields have fixed places, so "2024-5-1" style texts without leading zeros fail.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') {
        return false;
    }
    const std::string_view yearText = date.substr(0, 4);
    const std::string_view monthText = date.substr(5, 2);
    const std::string_view dayText = date.substr(8, 2);
    if (!AllDigits(yearText) || !AllDigits(monthText) || !AllDigits(dayText)) {
        return false;
    }
    // Four, two and two digits are far under DigitsValue's limit, so these always hold a value.
    const int year = static_cast<int>(*DigitsValue(yearText));
    const int month = static_cast<int>(*DigitsValue(monthText));
    const int day = static_cast<int>(*DigitsValue(dayText));
    static constexpr std::array<int, 12> kDaysOfMonth = {31, 28, 31, 30, 31, 30,
                                                         31, 31, 30, 31, 30, 31};
    // Month is tested before it indexes kDaysOfMonth, keeping the index within 0 to 11; year 0000
    // fails.
    if (year < 1 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    // February of a leap year gets 29 days: day 29 passes only when IsLeapYear holds.
    const int days = kDaysOfMonth[static_cast<std::size_t>(month - 1)] +
                     (month == 2 && IsLeapYear(year) ? 1 : 0);
    return day <= days;
}

// A calendar date as a count of days (from 1970-01-01), so that two dates can be subtracted;
// nothing for a text that is no calendar date.
std::optional<std::int64_t> DayNumber(std::string_view date) {
    // Tests the form first, so DayOfDate only ever sees a calendar date.
    return IsCalendarDate(date) ? DayOfDate(date) : std::nullopt;
}

// "0000" to "2359" as minutes of the day, or nothing.
std::optional<int> MinuteOfDay(std::string_view time) {
    // Exactly four digits: "930" and "09:30" both fail; callers trim blanks first.
    if (time.size() != 4 || !AllDigits(time)) {
        return std::nullopt;
    }
    const int hours = (time[0] - '0') * 10 + (time[1] - '0');
    const int minutes = (time[2] - '0') * 10 + (time[3] - '0');
    if (hours > 23 || minutes > 59) {
        return std::nullopt;
    }
    // "2359" gives 23 * 60 + 59 = 1439, the last minute of the day.
    return hours * 60 + minutes;
}

// The text of a serial number, with as many digits as `like` when the number fits.
std::string NumberLike(std::uint64_t value, std::string_view like) {
    // Pads only and never cuts: 8 like "007" gives "008", while 1000 like "999" stays "1000".
    std::string text = std::to_string(value);
    if (text.size() < like.size()) {
        text.insert(0, like.size() - text.size(), '0');
    }
    return text;
}

// Checks one log in one pass; run must be called once, and it keeps the previous written QSO in
// above_ between rows.
class Checker {
  public:
    Checker(const LogDocument& log, const DupeIndex& dupes,
            const std::function<void(const Problem&)>& take)
        : log_(log), dupes_(dupes), take_(take) {
        MultiplierTable table;
        LoadMultiplierTable(table, log.station().contest);
        // The count is clamped into 0 to kMultSlots, so a negative count adds no code and the loop
        // stays within kMultSlots entries.
        const int count = std::clamp(table.MultCount, 0, kMultSlots);
        for (int slot = 0; slot < count; ++slot) {
            multipliers_.push_back(table.Mults[static_cast<std::size_t>(slot)].text());
        }
        // Sorted so that checkReceivedMessage can look each code up with binary_search.
        std::sort(multipliers_.begin(), multipliers_.end());
    }

    // Returns the written QSOs.
    int run() {
        checkStation();
        int written = 0;
        for (int row = 0; row < log_.rowCount(); ++row) {
            ReportProgressEvery(static_cast<std::size_t>(row),
                                static_cast<std::size_t>(log_.rowCount()));
            // cells_ must be set before the checks, since cell() reads the current row from it.
            cells_ = log_.rows().row(row);
            if (IsWrittenRow(cells_)) {
                ++written;
                checkQso(row);
            } else {
                checkLeftOut(row);
            }
        }
        return written;
    }

  private:
    // What the next written QSO is compared with.
    struct Above {
        int row = -1;
        std::optional<std::int64_t> day;  // the QSO's date, its own or the log's (QsoDate)
        std::string dateText;
        std::optional<int> minute;
        std::string timeText;
        std::optional<std::uint64_t> sentNumber;
        std::string sentNumberText;
    };

    // Valid only while run is on a row; it indexes the row fetched there.
    std::string_view cell(int column) const { return cells_[static_cast<std::size_t>(column)]; }

    void addStation(Severity severity, StationField field, std::string text) {
        // Station problems carry the station row and column -1, telling them apart from QSO
        // problems.
        problem_ = {severity, Problem::kStationRow, -1, field, std::move(text)};
        take_(problem_);
    }

    // A problem of a QSO, its text "QSO n: " and `parts`, made in the one problem that is handed
    // on each time (a large log can have a problem in nearly every row).
    void add(Severity severity, int row, int column,
             std::initializer_list<std::string_view> parts) {
        problem_.severity = severity;
        problem_.row = row;
        problem_.column = column;
        problem_.field = StationField::None;
        std::string& text = problem_.text;
        // The one text is cleared and refilled rather than replaced by a new string for each
        // problem.
        text.clear();
        text += "QSO ";
        // The text names the QSO by its number from QsoNumberOfRow, while row keeps the row index.
        text += NumberText(QsoNumberOfRow(row)).view();
        text += ": ";
        for (const std::string_view part : parts) {
            text += part;
        }
        take_(problem_);
    }

    void add(Severity severity, int row, int column, std::string_view text) {
        add(severity, row, column, {text});
    }

    void checkStation() {
        const StationData& station = log_.station();
        const std::vector<std::string>& contests = ContestItems();
        // An unknown contest is only a warning, unlike the other header problems.
        if (std::find(contests.begin(), contests.end(), station.contest) == contests.end()) {
            addStation(
                Severity::Warning, StationField::Contest,
                station.contest.empty()
                    ? "Contest is empty (expected one of the listed contests)"
                    : "Contest " + Quoted(station.contest) + " is not one of the listed contests");
        }
        const std::string_view callsign = TrimmedView(station.callsign);
        // Only the first failing test is reported: empty, then a blank inside, then other
        // characters.
        if (callsign.empty()) {
            addStation(Severity::Error, StationField::Callsign, "Callsign is empty");
        } else if (std::any_of(callsign.begin(), callsign.end(), IsBlankChar)) {
            addStation(Severity::Error, StationField::Callsign,
                       "Callsign " + Quoted(callsign) +
                           " holds a blank (every QSO line carries it, and " +
                           std::string(kSplitsAtBlanks) + ")");
        } else if (!AllCallsignChars(callsign)) {
            addStation(Severity::Error, StationField::Callsign,
                       "Callsign " + Quoted(callsign) + " " + std::string(kCallsignChars));
        }
        // Compared untrimmed and exactly, so "cw" or "CW " fail.
        if (station.mode != "CW" && station.mode != "PH") {
            addStation(Severity::Error, StationField::Mode,
                       "Mode is " + Quoted(station.mode) +
                           " (expected CW or PH, which picking a contest sets)");
        }
        checkLength(StationField::Name, "Name", station.name, kLongestName);
        for (std::size_t line = 0; line < station.address.size(); ++line) {
            // The field is counted on from Address1, one per line, so the address fields must
            // follow one another in StationField.
            checkLength(static_cast<StationField>(static_cast<int>(StationField::Address1) +
                                                  static_cast<int>(line)),
                        "Address line " + IntToStr(static_cast<int>(line) + 1),
                        station.address[line], kLongestAddress);
        }
        // The e-mail may be left empty; only a given value must have the form.
        if (const std::string_view email = TrimmedView(station.email);
            !email.empty() && !IsEmailAddress(email)) {
            addStation(Severity::Error, StationField::Email,
                       "E-mail " + Quoted(email) +
                           " is not an e-mail address (expected the form name@example.fi, or "
                           "nothing)");
        }
        for (std::size_t line = 0; line < station.soapbox.size(); ++line) {
            checkLength(static_cast<StationField>(static_cast<int>(StationField::Soapbox1) +
                                                  static_cast<int>(line)),
                        "Soapbox line " + IntToStr(static_cast<int>(line) + 1),
                        station.soapbox[line], kLongestSoapbox);
        }
        // The log's date is tested as stored, without trimming, so a blank at either end fails.
        if (!IsCalendarDate(station.date)) {
            addStation(
                Severity::Error, StationField::Date,
                "Date " + Quoted(station.date) + " is not a calendar date (expected YYYY-MM-DD)");
        }
    }

    // A header value longer than its Cabrillo line takes; blanks at its ends do not count.
    void checkLength(StationField field, const std::string& what, std::string_view text,
                     std::size_t longest) {
        // Counts characters of the string, so a character of several bytes counts as several.
        const std::size_t length = TrimmedView(text).size();
        if (length > longest) {
            addStation(Severity::Error, field,
                       what + " is " + IntToStr(static_cast<std::int64_t>(length)) +
                           " characters long (expected at most " +
                           IntToStr(static_cast<std::int64_t>(longest)) + ")");
        }
    }

    // The trimmed value of a cell of a written row, or nothing after an error for a blank
    // inside it (the value's other rules are then left alone).
    std::optional<std::string_view> value(int row, int column) {
        // An empty cell gives an empty value, not nothing; checks that need a value test for
        // emptiness themselves.
        const std::string_view text = TrimmedView(cell(column));
        if (std::any_of(text.begin(), text.end(), IsBlankChar)) {
            add(Severity::Error, row, column,
                std::string(ColumnName(column)) + " " + Quoted(text) + " holds a blank (" +
                    std::string(kSplitsAtBlanks) + ")");
            return std::nullopt;
        }
        return text;
    }

    void checkQso(int row) {
        // A fresh record for this QSO; the checks fill it while above_ still holds the previous
        // QSO.
        Above here;
        here.row = row;
        here.dateText = TrimmedView(QsoDate(log_.station(), cells_));
        // Found before checkTime, which needs both days to tell whether this QSO starts a later
        // date.
        here.day = dayOf(here.dateText);
        checkFrequency(row);
        checkTime(row, here);
        checkReport(row, QsoColumn::RstSent);
        checkSentNumber(row, here);
        checkRequired(row, QsoColumn::SentMessage, "expected the own region's code");
        checkCall(row);
        checkReport(row, QsoColumn::RstReceived);
        checkRequiredNumber(row, QsoColumn::ReceivedNumber);
        checkReceivedMessage(row);
        checkDate(row);
        // Must follow checkTime, since it compares whole days against the minutes that checkTime
        // stored.
        checkDayOrder(row, here);
        // Replaced only after every check, so all of them compared against the same previous QSO.
        above_ = std::move(here);
    }

    void checkFrequency(int row) {
        const std::optional<std::string_view> frequency = value(row, QsoColumn::Frequency);
        if (!frequency) {
            return;
        }
        // A text of digits that the score reads as well (it reads leading blanks, not trailing
        // ones, and no more than 32 bits).
        const std::string_view text = cell(QsoColumn::Frequency);
        const std::optional<std::uint64_t> khz =
            AllDigits(*frequency) && BandOfFrequency(text) ? DigitsValue(*frequency) : std::nullopt;
        if (!khz) {
            add(Severity::Error, row, QsoColumn::Frequency,
                "frequency " + Quoted(text) + " is not a whole number of kHz (digits only)");
            return;
        }
        const auto within = [&](std::int64_t low, std::int64_t high) {
            return static_cast<std::int64_t>(*khz) >= low &&
                   static_cast<std::int64_t>(*khz) <= high;
        };
        // khz is known to be digits the score reads; the contest limits then decide the warning.
        if (!within(k80mLowKhz, k80mHighKhz) && !within(k40mLowKhz, k40mHighKhz)) {
            add(Severity::Warning, row, QsoColumn::Frequency,
                "frequency " + std::string(*frequency) +
                    " kHz is outside the bands (3500 to 3800 and 7000 to 7200 kHz)");
        }
    }

    void checkTime(int row, Above& here) {
        const std::optional<std::string_view> time = value(row, QsoColumn::Time);
        if (!time) {
            return;
        }
        // An empty time fills no minute, so the next QSO is not compared with this one for time.
        if (time->empty()) {
            add(Severity::Error, row, QsoColumn::Time,
                "time is empty (expected HHMM, 0000 to 2359)");
            return;
        }
        here.minute = MinuteOfDay(*time);
        // The minute is stored before it is checked, so an unreadable time leaves it empty and the
        // next QSO skips its time comparisons.
        here.timeText = *time;
        if (!here.minute) {
            add(Severity::Error, row, QsoColumn::Time,
                "time " + std::string(*time) + " is not a time of day (0000 to 2359)");
            return;
        }
        // A time that goes back on the same date puts the log out of the time order that
        // Cabrillo asks for; a QSO dated a later day starts the day's times again. Back by more
        // than half a day is the clock passing midnight, which the date must follow.
        const bool laterDay = here.day && above_.day && *here.day > *above_.day;
        // Both dates must be known here; with either unknown laterDay is false too, so only the
        // earlier-time error below can fire.
        if (above_.minute && PastMidnight(*above_.minute, *here.minute) && !laterDay && here.day &&
            above_.day) {
            add(Severity::Error, row, QsoColumn::Time,
                {"time ", *time, " is past midnight after ", above_.timeText, " of QSO ",
                 NumberText(QsoNumberOfRow(above_.row)).view(), " above, but the date stays ",
                 here.dateText, " (expected ", DashedDate(*here.day + 1), ")"});
        } else if (above_.minute && *here.minute < *above_.minute && !laterDay) {
            add(Severity::Error, row, QsoColumn::Time,
                "time " + std::string(*time) + " is earlier than the time " + above_.timeText +
                    " of QSO " + IntToStr(QsoNumberOfRow(above_.row)) +
                    " above (expected QSOs in time order)");
        }
    }

    void checkReport(int row, int column) {
        const std::optional<std::string_view> report = value(row, column);
        if (!report) {
            return;
        }
        // An empty report is a warning, not an error, unlike the empty cells of checkRequired.
        if (report->empty()) {
            add(Severity::Warning, row, column,
                std::string(ColumnName(column)) +
                    " is empty (expected 2 or 3 digits, such as 59 or 599)");
        } else if (report->size() > 3 || report->size() < 2 || !AllDigits(*report)) {
            add(Severity::Warning, row, column,
                std::string(ColumnName(column)) + " " + Quoted(*report) +
                    " is not 2 or 3 digits (such as 59 or 599)");
        }
    }

    // A cell that must hold something; returns its value when it holds something.
    std::optional<std::string_view> checkRequired(int row, int column, std::string_view expected) {
        const std::optional<std::string_view> text = value(row, column);
        if (!text) {
            return std::nullopt;
        }
        // Each failure gives nothing back after its error, so callers add no second problem to the
        // same cell.
        if (text->empty()) {
            add(Severity::Error, row, column,
                std::string(ColumnName(column)) + " is empty (" + std::string(expected) + ")");
            return std::nullopt;
        }
        return text;
    }

    // A serial number: digits; returns them when they are.
    std::optional<std::string_view> checkRequiredNumber(int row, int column) {
        const std::optional<std::string_view> number =
            checkRequired(row, column, "expected digits, such as 001");
        if (!number) {
            return std::nullopt;
        }
        // "12a" fails here with an error of its own; an empty number was already reported by
        // checkRequired.
        if (!AllDigits(*number)) {
            add(Severity::Error, row, column,
                std::string(ColumnName(column)) + " " + Quoted(*number) +
                    " is not a number (expected digits only)");
            return std::nullopt;
        }
        return number;
    }

    void checkSentNumber(int row, Above& here) {
        const std::optional<std::string_view> number =
            checkRequiredNumber(row, QsoColumn::SentNumber);
        if (!number) {
            return;
        }
        // More than 18 digits give no value, so the next QSO is not compared with this one.
        here.sentNumber = DigitsValue(*number);
        here.sentNumberText = *number;
        // "009" after "007" warns and expects "008". A number above that failed its checks left
        // above_.sentNumber empty, so this QSO goes unchecked.
        if (here.sentNumber && above_.sentNumber && *here.sentNumber != *above_.sentNumber + 1) {
            add(Severity::Warning, row, QsoColumn::SentNumber,
                "sent number " + std::string(*number) + " does not follow " +
                    above_.sentNumberText + " of QSO " + IntToStr(QsoNumberOfRow(above_.row)) +
                    " above (expected " +
                    NumberLike(*above_.sentNumber + 1, above_.sentNumberText) + ")");
        }
    }

    void checkCall(int row) {
        const std::optional<std::string_view> call = value(row, QsoColumn::Call);
        // An empty call passes the character test and gets the callsign warning below.
        if (call && !AllCallsignChars(*call)) {
            add(Severity::Error, row, QsoColumn::Call,
                "worked call " + Quoted(*call) + " " + std::string(kCallsignChars));
        } else if (call && !IsCallsign(*call)) {
            add(Severity::Warning, row, QsoColumn::Call,
                "worked call " + Quoted(*call) +
                    " is not a callsign (expected letters and digits with at least one of each, "
                    "and a further part set apart by \"/\" at most on either side)");
        }
        // Asked whether or not the call passed the tests above; the index decides what a dupe is.
        if (const std::optional<Dupe> dupe = dupes_.dupeOf(row)) {
            add(Severity::Warning, row, QsoColumn::Call,
                {TrimmedView(cell(QsoColumn::Call)), " is a dupe of QSO ",
                 NumberText(QsoNumberOfRow(dupe->row)).view(), " on ", BandName(dupe->band)});
        }
    }

    // A QSO's own date: a calendar date, within a day of the log's.
    void checkDate(int row) {
        const std::string_view own = TrimmedView(cell(QsoColumn::Date));
        // An empty own date is no problem; QsoDate then gives the QSO the log's date.
        if (own.empty()) {
            return;
        }
        const std::optional<std::int64_t> day = DayNumber(own);
        if (!day) {
            add(Severity::Error, row, QsoColumn::Date,
                "date " + Quoted(own) + " is not a calendar date (expected YYYY-MM-DD)");
            return;
        }
        const std::optional<std::int64_t> logDay = DayNumber(log_.station().date);
        // Day 10 against a log day of 12 is 2 apart and warns; day 11 passes. An unreadable log
        // date skips this test, its error coming from checkStation.
        if (logDay && (*day - *logDay > 1 || *logDay - *day > 1)) {
            const std::int64_t apart = *day > *logDay ? *day - *logDay : *logDay - *day;
            add(Severity::Warning, row, QsoColumn::Date,
                "date " + std::string(own) + " is " + std::to_string(apart) +
                    " days from the log's date " + log_.station().date +
                    " (expected within a day of it)");
        }
    }

    // The QSO's date against the one above: never an earlier day, and never more than a day
    // after it (to the minute where both have a time of day).
    void checkDayOrder(int row, const Above& here) {
        if (!here.day || !above_.day) {
            return;
        }
        const std::int64_t days = *here.day - *above_.day;
        // A QSO dated before the one above is an error, and the day-span test is then skipped.
        if (days < 0) {
            add(Severity::Error, row, QsoColumn::Date,
                {"date ", here.dateText, " is earlier than the date ", above_.dateText, " of QSO ",
                 NumberText(QsoNumberOfRow(above_.row)).view(),
                 " above (expected the same date or a later one)"});
            return;
        }
        const bool timed = here.minute && above_.minute;
        // Timed, 2300 one day and 2330 the next give 1440 + 1410 - 1380 = 1470 minutes, over a
        // day; 2300 the next day gives exactly 1440 and passes. Untimed, only two days or more
        // apart fail.
        const bool tooLate =
            timed ? days * kMinutesPerDay + *here.minute - *above_.minute > kMinutesPerDay
                  : days > 1;
        if (tooLate) {
            add(Severity::Error, row, QsoColumn::Date,
                {"date ", here.dateText, timed ? " " : "", timed ? here.timeText : "",
                 " is more than a day after ", above_.dateText, timed ? " " : "",
                 timed ? above_.timeText : "", " of QSO ",
                 NumberText(QsoNumberOfRow(above_.row)).view(),
                 " above (expected QSOs at most a day apart)"});
        }
    }

    void checkReceivedMessage(int row) {
        const std::optional<std::string_view> code =
            checkRequired(row, QsoColumn::ReceivedMessage, "expected a region code");
        if (!code) {
            return;
        }
        // Exact comparison: a code typed in lower case is not found. With an empty multiplier list
        // every code warns.
        if (!std::binary_search(multipliers_.begin(), multipliers_.end(), *code)) {
            add(Severity::Warning, row, QsoColumn::ReceivedMessage,
                {"received region code \"", *code,
                 "\" is not in the contest's multiplier list (expected a listed code, in "
                 "capitals)"});
        }
    }

    // A row the Cabrillo log leaves out although it holds something.
    void checkLeftOut(int row) {
        bool holdsData = false;
        // Columns before Frequency are not looked at, so a row holding only such a column counts
        // as empty.
        for (int column = QsoColumn::Frequency; column < QsoColumn::Count && !holdsData; ++column) {
            holdsData = !IsBlank(cell(column));
        }
        if (!holdsData) {
            return;
        }
        const bool noFrequency = IsBlank(cell(QsoColumn::Frequency));
        const bool noCall = IsBlank(cell(QsoColumn::Call));
        const std::string missing = noFrequency && noCall ? "no frequency and no worked call"
                                    : noFrequency         ? "no frequency"
                                                          : "no worked call";
        // The problem points at the frequency when it is missing, else at the worked call.
        add(Severity::Warning, row, noFrequency ? QsoColumn::Frequency : QsoColumn::Call,
            "the row holds data but " + missing +
                ", so the Cabrillo log leaves it out (expected both or an empty row)");
    }

    // The day of a QSO's date; nearly every QSO has the date of the one above.
    std::optional<std::int64_t> dayOf(std::string_view date) {
        // Rows of one date parse it once; dayKnown_ makes the first call compute whatever its
        // text.
        if (!dayKnown_ || date != dayText_) {
            dayText_ = date;
            day_ = DayNumber(date);
            dayKnown_ = true;
        }
        return day_;
    }

    const LogDocument& log_;
    const DupeIndex& dupes_;
    // Held by reference, so the Checker must not outlive the caller's function; ForEachProblem
    // keeps it for one run only.
    const std::function<void(const Problem&)>& take_;
    Problem problem_;  // the one handed on
    bool dayKnown_ = false;
    std::string dayText_;
    std::optional<std::int64_t> day_;
    // The codes of the contest's multiplier table, sorted.
    std::vector<std::string> multipliers_;
    Above above_;
    // Set by run for each row before any check reads it.
    QsoRows::Row cells_;  // of the row being checked
};

}  // namespace

std::ostream& operator<<(std::ostream& out, const Problem& problem) {
    // A station problem shows its station row and column -1; the field is printed as its number.
    return out << (problem.severity == Severity::Error ? "error" : "warning") << " row "
               << problem.row << " column " << problem.column << " field "
               << static_cast<int>(problem.field) << ": " << problem.text;
}

// Counts the same rows that run counts as written.
int WrittenQsoCount(const LogDocument& log) {
    int count = 0;
    for (int row = 0; row < log.rowCount(); ++row) {
        count += IsWrittenRow(log, row) ? 1 : 0;
    }
    return count;
}

std::vector<Problem> CheckLog(const LogDocument& log, const DupeIndex& dupes) {
    std::vector<Problem> problems;
    // Each problem is copied into the vector, since the Checker reuses the one it hands on.
    ForEachProblem(log, dupes,
                   [&problems](const Problem& problem) { problems.push_back(problem); });
    return problems;
}

int ForEachProblem(const LogDocument& log, const DupeIndex& dupes,
                   const std::function<void(const Problem&)>& take) {
    // The Checker lives until run returns, outliving every call of take.
    return Checker(log, dupes, take).run();
}

std::vector<Problem> CheckLog(const LogDocument& log) {
    // Built from the log as it is now and not attached, so it follows no later change.
    const DupeIndex dupes(log);
    return CheckLog(log, dupes);
}

std::string FormatProblem(std::string_view fileName, int line, const Problem& problem) {
    std::string text;
    AppendProblemLine(text, fileName, line, problem);
    return text;
}

void AppendProblemLine(std::string& out, std::string_view fileName, int line,
                       const Problem& problem) {
    // Gives "name:12: error: text" with no line end; a caller building several lines adds its own.
    out += fileName;
    out += ':';
    out += NumberText(line).view();
    out += problem.severity == Severity::Error ? ": error: " : ": warning: ";
    out += problem.text;
}

std::string CheckSummary(std::string_view fileName, int errors, int warnings, int qsos) {
    const auto counted = [](int count, std::string_view one, std::string_view many) {
        // Only exactly 1 takes the singular: "1 error, 0 warnings in 12 QSOs".
        return IntToStr(count) + " " + std::string(count == 1 ? one : many);
    };
    return std::string(fileName) + ": " + counted(errors, "error", "errors") + ", " +
           counted(warnings, "warning", "warnings") + " in " + counted(qsos, "QSO", "QSOs");
}

}  // namespace lumivex
