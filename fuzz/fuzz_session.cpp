// A session from its start to its close: the bytes up to a line "%%" are the backup a start
// loads, each byte after it one operation of the operator's (New, a QSO from the logging window,
// a row inserted or deleted, a cell typed, a contest picked, undo, redo). Whatever the bytes,
// the score and the log check run or fail cleanly, the dupe index is the one a fresh build of the
// rows gives, undoing every step gives the log of the start back and redoing those steps the log
// before the undo, and a start again with the log a close wrote reads every QSO of it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "app/core/LogSession.h"
#include "cabrillo/core/LogFile.h"
#include "log/core/QsoColumns.h"
#include "log/core/StationLists.h"
#include "log/core/StationRules.h"
#include "platform/core/Errors.h"

using namespace lumivex;

namespace {

constexpr std::string_view kOperations = "\n%%\n";

// Reads the bytes of the operations one at a time; past the end, zeros.
class Script {
  public:
    explicit Script(std::string_view bytes) : bytes_(bytes) {}
    bool done() const { return at_ >= bytes_.size(); }
    unsigned next() { return at_ < bytes_.size() ? static_cast<unsigned char>(bytes_[at_++]) : 0; }
    // A short text of the next bytes, as the operator might type it.
    std::string text() {
        static constexpr std::string_view kTyped = "0123456789OHABKE /a\xe4";
        std::string typed(next() % 8, ' ');
        for (char& c : typed) {
            c = kTyped[next() % kTyped.size()];
        }
        return typed;
    }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

void Operate(LogSession& session, Script& script) {
    LogDocument& log = session.log();
    const unsigned op = script.next();
    const int row = static_cast<int>(script.next()) % (log.rowCount() + 1);
    try {
        switch (op % 8) {
            case 0:
                session.newLog();
                break;
            case 1: {
                AppendSettings settings;
                settings.band80 = (op & 8) != 0;
                settings.regionBoxText = RegionItems()[script.next() % RegionItems().size()];
                settings.timeText = script.text();
                session.appendQso(settings, script.text(), script.text(), script.text());
                break;
            }
            case 2:
                session.insertRow({QsoColumn::Call, row});
                break;
            case 3:
                if (row < log.rowCount()) {
                    session.removeRows(
                        {{row, std::min(log.rowCount() - 1, row + static_cast<int>(op >> 5))}});
                }
                break;
            case 4: {
                const LogStep typing = session.step("Typing");
                log.setCell(1 + static_cast<int>(op >> 3) % (QsoColumn::Count - 1), row,
                            script.text());
                break;
            }
            case 5: {
                // Picked from the list, the contest sets the mode too; typed, it does not.
                const LogStep picking = session.step("Contest");
                StationData station = log.station();
                const int item = static_cast<int>(script.next() % ContestItems().size());
                station.contest = ContestItems()[static_cast<std::size_t>(item)];
                if (const auto mode = ModeOfContest(item); mode && (op & 8) != 0) {
                    station.mode = *mode;
                }
                session.setStation(std::move(station));
                break;
            }
            case 6:
                session.undo();
                break;
            default:
                session.redo();
                break;
        }
    } catch (const Error&) {
        // A QSO after one whose number or frequency is no whole number is refused.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find(kOperations);
    const std::string_view backup = input.substr(0, split);
    Script script(split == std::string_view::npos ? std::string_view()
                                                  : input.substr(split + kOperations.size()));

    LogSession session;
    session.startWithLines(SplitLogText(backup));
    const std::vector<std::string> started = session.cabrilloLines();
    for (int ops = 0; !script.done() && ops < 200; ++ops) {
        Operate(session, script);
    }

    try {
        FUZZ_CHECK(session.score().size() == 15);
    } catch (const ConversionError&) {
        // A frequency that is no whole number: the report stays as it was.
    }
    const std::vector<Problem> problems = session.check();
    FUZZ_CHECK(session.qsoCount() >= 0);
    const DupeIndex fresh(session.log());
    for (int row = 0; row < session.log().rowCount(); ++row) {
        FUZZ_CHECK(session.dupes().dupeOf(row) == fresh.dupeOf(row));
    }

    // Only the steps undone here are redone: those the script undid stay undone, as they were
    // when the log was closed.
    const std::vector<std::string> closed = session.cabrilloLines();
    int undone = 0;
    while (session.undo()) {
        ++undone;
    }
    FUZZ_CHECK(session.cabrilloLines() == started);
    for (int step = 0; step < undone; ++step) {
        FUZZ_CHECK(session.redo().has_value());
    }
    FUZZ_CHECK(session.cabrilloLines() == closed);

    // A start reads back every QSO the close wrote; the mode a QSO line leaves open may then
    // come from the contest, and from there on each close writes what the start read.
    LogSession again;
    again.startWithLines(closed);
    const std::vector<std::string> reclosed = again.cabrilloLines();
    FUZZ_CHECK(again.qsoCount() == session.qsoCount() && reclosed.size() == closed.size());
    LogSession third;
    third.startWithLines(reclosed);
    FUZZ_CHECK(third.cabrilloLines() == reclosed);
    return 0;
}
