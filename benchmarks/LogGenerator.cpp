/*
 * Builds synthetic Cabrillo logs for the benchmarks from one seeded Mersenne Twister. GenerateLog
 * makes a single station's log (header, QSO lines, END-OF-LOG:) shaped by the recipe's family and
 * shape. GenerateContest makes many stations that work each other and logs each QSO in both
 * stations' logs, planting counted NILs, busted calls and busted exchanges. Every random choice
 * comes from one Dice in a fixed order, so a seed keeps giving the same lines only while that
 * order of draws is unchanged. Each QSO line is filled into a QsoValues map and formatted by
 * FormatQsoLine, and WriteCabrilloHeader writes each header.
 */
#include "LogGenerator.h"

#include <random>
#include <set>
#include <tuple>

#include "cabrillo/core/CabrilloWriter.h"
#include "cabrillo/core/QsoLayout.h"
#include "log/core/StationLists.h"
#include "scoring/core/MultiplierTable.h"

namespace lumivex {

namespace {

// Draws numbers by plain modulo of the engine's raw 64-bit output, so results do not depend on a
// library's distribution code.
class Dice {
  public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}
    // A number from 0 to count - 1.
    std::uint64_t below(std::uint64_t count) { return engine_() % count; }
    // Because below(100) gives 0 to 99, chance(30) is true for the 30 values 0 to 29; chance(0) is
    // never true and chance(100) is always true.
    bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }

  private:
    std::mt19937_64 engine_;
};

// Pads with zeros on the left up to `digits` and returns longer text whole: Padded(7, 3) is "007",
// and Padded(1234, 3) stays "1234".
std::string Padded(std::uint64_t value, std::size_t digits) {
    std::string text = std::to_string(value);
    return text.size() < digits ? std::string(digits - text.size(), '0') + text : text;
}

// A prefix picked by family, one digit, then two or three letters, for example "SM" + "5" + "KQ";
// nothing keeps the calls distinct, so a call can repeat in a log.
std::string WorkedCall(Dice& dice, LogFamily family) {
    static const char* const kFinnish[] = {"OH", "OG", "OF"};
    static const char* const kNordic[] = {"OH", "SM", "LA", "OZ", "TF", "OY", "SA", "LB"};
    std::string call =
        family == LogFamily::Finnish ? kFinnish[dice.below(3)] : kNordic[dice.below(8)];
    call += static_cast<char>('0' + dice.below(10));
    // 2 + below(2) gives either 2 or 3 letters.
    const std::uint64_t letters = 2 + dice.below(2);
    for (std::uint64_t i = 0; i < letters; ++i) {
        call += static_cast<char>('A' + dice.below(26));
    }
    return call;
}

}  // namespace

std::vector<std::string> GenerateLog(const LogRecipe& recipe) {
    Dice dice(recipe.seed);
    const bool nrau = recipe.family == LogFamily::Nrau;
    const bool wide = recipe.shape == LogShape::WideValues;
    const bool holes = recipe.shape == LogShape::EmptyCells;

    StationData station;
    // The contest name also picks the multiplier table loaded below, so the received messages come
    // from that contest's codes.
    station.contest = nrau ? "NRAU CW" : ContestItems()[0];
    station.callsign = wide ? "OH2ABCDEFGHIJK/P" : "OH2ABC";
    station.category = "SINGLE-OP LOW";
    station.operators = "OH2ABC";
    station.name = "Matti Meik\xe4l\xe4inen";
    station.address = {"Radiotie 1", "00100 Helsinki", "Finland"};
    station.email = "oh2abc@example.org";
    station.soapbox = {"Generated log for the benchmarks", "", "", ""};
    station.mode = "CW";
    station.date = "2017-09-23";

    MultiplierTable table;
    LoadMultiplierTable(table, station.contest);
    const std::string ownCode = "UU";

    std::vector<std::string> lines;
    // Room for every QSO line plus the header and the END-OF-LOG line.
    lines.reserve(static_cast<std::size_t>(recipe.qsos) + 22);
    WriteCabrilloHeader(station, {}, lines);
    // The time starts at 0000 and advances one minute on 30% of QSOs, so it never goes back until
    // it wraps at 24 hours.
    int minutes = 0;
    for (int qso = 0; qso < recipe.qsos; ++qso) {
        // 55% of QSOs fall on 80 m (3500 to 3799 kHz) and the rest on 40 m (7000 to 7199 kHz).
        const bool band80 = dice.chance(55);
        std::string frequency =
            std::to_string(band80 ? 3500 + dice.below(300) : 7000 + dice.below(200));
        // In the wide shape, a fifth of QSOs get a five-digit frequency from 14000 to 14349.
        if (wide && dice.chance(20)) {
            frequency = std::to_string(14000 + dice.below(350));
        }
        minutes += dice.chance(30) ? 1 : 0;
        // HHMM: 75 minutes gives "0115".
        std::string time = Padded((minutes / 60) % 24, 2) + Padded(minutes % 60, 2);
        std::string sentRst = "599";
        std::string receivedRst = "599";
        if (wide && dice.chance(10)) {
            receivedRst = "59 7";
        }
        // The serial wraps at 1000 and is padded: QSO 1234 sends "234". In the wide shape a tenth
        // send the whole number unpadded instead.
        std::string sentNumber = Padded(static_cast<std::uint64_t>(qso + 1) % 1000, 3);
        if (wide && dice.chance(10)) {
            sentNumber = std::to_string(qso + 1);
        }
        std::string call = WorkedCall(dice, recipe.family);
        if (wide && dice.chance(10)) {
            call += "/MM2";
        }
        std::string receivedNumber = std::to_string(1 + dice.below(wide ? 99999 : 999));
        // Nine QSOs in ten receive a code drawn from the table; the rest receive "XX", which is
        // not a table code.
        std::string received =
            dice.chance(90)
                ? table.Mults[dice.below(static_cast<std::uint64_t>(table.MultCount))].text()
                : std::string("XX");
        // Each of these five cells is emptied on its own with an 8% chance; the frequency, mode,
        // date, own call, sent number, sent message and worked call stay filled.
        if (holes) {
            for (std::string* cell : {&time, &sentRst, &receivedRst, &receivedNumber, &received}) {
                if (dice.chance(8)) {
                    cell->clear();
                }
            }
        }
        QsoValues values;
        values[kFrequencyField] = frequency;
        values[kModeField] = station.mode;
        values[kDateField] = station.date;
        values[kTimeField] = time;
        values[kOwnCallField] = station.callsign;
        values[kSentRstField] = sentRst;
        values[kSentNumberField] = sentNumber;
        values[kSentMessageField] = ownCode;
        values[kWorkedCallField] = call;
        values[kReceivedRstField] = receivedRst;
        values[kReceivedNumberField] = receivedNumber;
        values[kReceivedMessageField] = received;
        lines.push_back(FormatQsoLine(values));
    }
    // The end line comes after all QSO lines.
    lines.emplace_back("END-OF-LOG:");
    return lines;
}

namespace {

// The call of station `index`: OH, OG or OF, a digit and three letters. The letters alone
// differ for the first 17,576 stations (7919 and 26 * 26 * 26 have no common factor).
std::string StationCall(int index) {
    static const char* const kPrefixes[] = {"OH", "OG", "OF"};
    // The prefix cycles with the index and the digit steps once every three stations.
    std::string call = kPrefixes[index % 3];
    call += static_cast<char>('0' + (index / 3) % 10);
    // The letters are index * 7919 mod 17576, read as three base-26 digits with the lowest first.
    // Index 1 gives 7919 = 11 * 676 + 18 * 26 + 15, which is the letters P, S, L, so its call is
    // "OG0PSL".
    for (int letters = index * 7919 % (26 * 26 * 26), i = 0; i < 3; ++i, letters /= 26) {
        call += static_cast<char>('A' + letters % 26);
    }
    return call;
}

// A station's state while the contest is generated; its QSO lines are collected first and put
// under a header at the end.
struct Station {
    std::string call;
    std::string region;
    int serial = 0;
    std::vector<std::string> qsoLines;
};

}  // namespace

ContestLogs GenerateContest(const ContestRecipe& recipe) {
    Dice dice(recipe.seed);
    MultiplierTable table;
    LoadMultiplierTable(table, ContestItems()[3]);
    std::vector<Station> stations(static_cast<std::size_t>(recipe.stations));
    std::set<std::string> calls;
    for (int i = 0; i < recipe.stations; ++i) {
        Station& station = stations[static_cast<std::size_t>(i)];
        station.call = StationCall(i);
        // Several stations can draw the same region.
        station.region =
            table.Mults[dice.below(static_cast<std::uint64_t>(table.MultCount))].text();
        // Holds every real call, so a busted call can be made that matches no station.
        calls.insert(station.call);
    }

    ContestLogs contest;
    // Stores the pair in order, so b working a on the same band is a repeat of a working b.
    std::set<std::tuple<int, int, bool>> worked;  // lower station, higher station, 80 m
    constexpr int kStartMinute = 23 * 60;
    constexpr int kMinutes = 120;
    // Builds one line from `own`'s side. `minute` counts from the start of the first day, so it
    // can pass 1440.
    const auto lineOf = [](const Station& own, const std::string& frequency, int minute, int sent,
                           const std::string& call, const std::string& received,
                           const std::string& region) {
        // For example, minute 1450 becomes day minute 10, written as "0010" with the next day's
        // date.
        const int dayMinute = minute % (24 * 60);
        QsoValues values;
        values[kFrequencyField] = frequency;
        values[kModeField] = "CW";
        // A QSO past midnight carries the next day's date, as every Cabrillo QSO line does.
        values[kDateField] = minute < 24 * 60 ? "2017-09-23" : "2017-09-24";
        values[kTimeField] = Padded(static_cast<std::uint64_t>(dayMinute / 60), 2) +
                             Padded(static_cast<std::uint64_t>(dayMinute % 60), 2);
        values[kOwnCallField] = own.call;
        values[kSentRstField] = "599";
        values[kSentNumberField] = Padded(static_cast<std::uint64_t>(sent), 3);
        values[kSentMessageField] = own.region;
        values[kWorkedCallField] = call;
        values[kReceivedRstField] = "599";
        values[kReceivedNumberField] = received;
        values[kReceivedMessageField] = region;
        return FormatQsoLine(values);
    };
    const auto count = static_cast<std::uint64_t>(recipe.stations);
    // Counts attempts, not logged QSOs: a skipped pair still uses up an attempt, so contest.qsos
    // can end up below recipe.qsos.
    for (int made = 0; made < recipe.qsos; ++made) {
        const int a = static_cast<int>(dice.below(count));
        const int b = static_cast<int>(dice.below(count));
        const bool band80 = dice.chance(55);
        // A skipped pair has already used three draws but no frequency draw.
        if (a == b || !worked.insert({std::min(a, b), std::max(a, b), band80}).second) {
            continue;
        }
        ++contest.qsos;
        Station& first = stations[static_cast<std::size_t>(a)];
        Station& second = stations[static_cast<std::size_t>(b)];
        // Times rise with the attempt number over 120 minutes: with 30,000 attempts, attempt
        // 15,000 falls at 1380 + 60 = 1440, which is midnight.
        const int minute = kStartMinute + made * kMinutes / recipe.qsos;
        const std::string frequency =
            std::to_string(band80 ? 3500 + dice.below(300) : 7000 + dice.below(200));
        // Both serials advance even when the second station does not log the QSO.
        const int firstSerial = ++first.serial;
        const int secondSerial = ++second.serial;
        std::string calledSecond = second.call;
        std::string receivedBySecond = Padded(static_cast<std::uint64_t>(firstSerial), 3);
        bool secondLogs = true;
        // The thresholds are cumulative. With 20 per mille each, 0 to 19 is a NIL, 20 to 39 a
        // busted call, 40 to 59 a busted exchange, and the rest are clean, so a QSO gets at most
        // one spoil.
        const int spoil = static_cast<int>(dice.below(1000));
        if (spoil < recipe.nilPerMille) {
            secondLogs = false;
            ++contest.nils;
        } else if (spoil < recipe.nilPerMille + recipe.bustedCallPerMille) {
            // A letter of the call miscopied into a call no station has.
            std::string busted;
            // Replaces one of the three letters at positions 3 to 5. Drawing the same letter gives
            // back the station's own call, which is in `calls`, so that case is drawn again as
            // well.
            do {
                busted = second.call;
                busted[3 + dice.below(3)] = static_cast<char>('A' + dice.below(26));
            } while (calls.contains(busted));
            calledSecond = busted;
            ++contest.bustedCalls;
        } else if (spoil <
                   recipe.nilPerMille + recipe.bustedCallPerMille + recipe.bustedExchangePerMille) {
            // The second station copies the first's serial one too high: 42 is logged as "043".
            receivedBySecond = Padded(static_cast<std::uint64_t>(firstSerial + 1), 3);
            ++contest.bustedExchanges;
        }
        // The first station always logs the QSO, and a busted call appears only in its log; a NIL
        // and a busted exchange show only on the second station's side.
        first.qsoLines.push_back(lineOf(first, frequency, minute, firstSerial, calledSecond,
                                        Padded(static_cast<std::uint64_t>(secondSerial), 3),
                                        second.region));
        if (secondLogs) {
            // The second station's time is the same minute or one minute later.
            const int late = static_cast<int>(dice.below(2));
            second.qsoLines.push_back(lineOf(second, frequency, minute + late, secondSerial,
                                             first.call, receivedBySecond, first.region));
        }
    }

    // Logs go in station-index order, so contest.calls[i] is the call for contest.logs[i].
    for (const Station& station : stations) {
        StationData data;
        data.contest = ContestItems()[3];
        data.callsign = station.call;
        data.category = "SINGLE-OP LOW";
        data.operators = station.call;
        data.mode = "CW";
        data.date = "2017-09-23";
        std::vector<std::string> lines;
        lines.reserve(station.qsoLines.size() + 22);
        WriteCabrilloHeader(data, {}, lines);
        lines.insert(lines.end(), station.qsoLines.begin(), station.qsoLines.end());
        lines.emplace_back("END-OF-LOG:");
        contest.calls.push_back(station.call);
        contest.logs.push_back(std::move(lines));
    }
    return contest;
}

}  // namespace lumivex
