#include "LogGenerator.h"

#include <random>

#include "cabrillo/core/CabrilloWriter.h"
#include "cabrillo/core/QsoLayout.h"
#include "log/core/StationLists.h"
#include "scoring/core/MultiplierTable.h"

namespace lumivex {

namespace {

class Dice {
  public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}
    // A number from 0 to count - 1.
    std::uint64_t below(std::uint64_t count) { return engine_() % count; }
    bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }

  private:
    std::mt19937_64 engine_;
};

std::string Padded(std::uint64_t value, std::size_t digits) {
    std::string text = std::to_string(value);
    return text.size() < digits ? std::string(digits - text.size(), '0') + text : text;
}

std::string WorkedCall(Dice& dice, LogFamily family) {
    static const char* const kFinnish[] = {"OH", "OG", "OF"};
    static const char* const kNordic[] = {"OH", "SM", "LA", "OZ", "TF", "OY", "SA", "LB"};
    std::string call =
        family == LogFamily::Finnish ? kFinnish[dice.below(3)] : kNordic[dice.below(8)];
    call += static_cast<char>('0' + dice.below(10));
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
    lines.reserve(static_cast<std::size_t>(recipe.qsos) + 22);
    WriteCabrilloHeader(station, {}, lines);
    int minutes = 0;
    for (int qso = 0; qso < recipe.qsos; ++qso) {
        const bool band80 = dice.chance(55);
        std::string frequency =
            std::to_string(band80 ? 3500 + dice.below(300) : 7000 + dice.below(200));
        if (wide && dice.chance(20)) {
            frequency = std::to_string(14000 + dice.below(350));
        }
        minutes += dice.chance(30) ? 1 : 0;
        std::string time = Padded((minutes / 60) % 24, 2) + Padded(minutes % 60, 2);
        std::string sentRst = "599";
        std::string receivedRst = "599";
        if (wide && dice.chance(10)) {
            receivedRst = "59 7";
        }
        std::string sentNumber = Padded(static_cast<std::uint64_t>(qso + 1) % 1000, 3);
        if (wide && dice.chance(10)) {
            sentNumber = std::to_string(qso + 1);
        }
        std::string call = WorkedCall(dice, recipe.family);
        if (wide && dice.chance(10)) {
            call += "/MM2";
        }
        std::string receivedNumber = std::to_string(1 + dice.below(wide ? 99999 : 999));
        std::string received =
            dice.chance(90)
                ? table.Mults[dice.below(static_cast<std::uint64_t>(table.MultCount))].text()
                : std::string("XX");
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
    lines.emplace_back("END-OF-LOG:");
    return lines;
}

}  // namespace lumivex
