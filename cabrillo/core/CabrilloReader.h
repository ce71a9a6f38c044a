// Reads the lines of a Cabrillo log into what a load puts into the window.
//
// The reader is lenient: a missing tag gives an empty value, never an error, and nothing is
// converted to a number. The window applies a LoadedLog in the order of its members: the
// recognised contest (item, mode, default RST), the callsign, the operators, the category, the
// name, the address, the e-mail, the contest text, the soapbox, the own region (status panel 0
// and the own-region box), the QSO rows, then the first QSO's date and mode; after that it
// proposes the save-file name and loads the multiplier table.
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cabrillo/core/LogFile.h"
#include "cabrillo/core/QsoLineParser.h"
#include "log/core/LogDocument.h"

namespace lumivex {

// The two contests whose name in the file picks their item, mode and default RST.
enum class RecognisedContest { None, ViitostenCw, ViitostenSsb };

struct ContestPreset {
    int contestItem;
    std::string mode;
    std::string rst;
};

// Item 3, "CW", "599" and item 4, "PH", "59"; nullopt for None.
std::optional<ContestPreset> PresetOf(RecognisedContest contest);

// The QSO rows of a load: grid columns 1 to 9 of rows 0 to count - 1, and the QSO's own date
// where its line's date differs from the first line's, held as compactly as the log holds them.
// Column 0, the "#" column, is not the reader's and stays empty.
struct LoadedRows {
    QsoRows cells;
    int count = 1;

    bool operator==(const LoadedRows&) const = default;
};

struct LoadedLog {
    RecognisedContest recognisedContest = RecognisedContest::None;
    std::string callsign;
    std::string operators;
    // From CATEGORY-OPERATOR: and CATEGORY-POWER: in any case, or from a Cabrillo 2 CATEGORY:
    // line: 4 ("MULTI-OP HIGH") for a multi-operator category; 0 to 3 by the power for SINGLE-OP
    // and CHECKLOG; nullopt (selection unchanged) for any other power and when no operator
    // category is named.
    std::optional<int> categoryItem;
    std::string name;
    std::array<std::string, 3> address;
    std::string email;
    std::string contest;  // the contest box text, also when it is none of its items
    std::array<std::string, 4> soapbox;
    // Shown in status panel 0 and matched against the own-region box (MatchRegionItem); the
    // empty code clears the box.
    std::string regionCode;
    bool clearsRegion() const { return regionCode.empty(); }
    // One row for each "QSO:" line; one empty row when the log has none.
    LoadedRows rows;
    // From the first QSO line unless it was cut at fixed columns: its date (a date of the date
    // field's shape whose leading blanks went with the padding gets them back), and its mode when
    // that is exactly "CW" or "PH". A first QSO line that is empty or has no date leaves both to
    // the first QSO line that has one, so the QSOs keep the dates the file gives them.
    std::optional<std::string> date;
    std::optional<std::string> mode;
    // How many "QSO:" lines there were; how many of them were another contest's layout, read by
    // field (what the program's layout has no room for is lost), how many fitted no reading and
    // were cut at the fixed columns (their cells may be wrong), and how many were longer than
    // any QSO line and were read from their start only.
    std::size_t qsoLines = 0;
    std::size_t otherLayoutLines = 0;
    std::size_t fixedColumnLines = 0;
    // How many were another contest's layout whose worked callsign could not be told: left out,
    // they take no row.
    std::size_t leftOutLines = 0;
    std::size_t cutLines = 0;
    // Whether a "START-OF-LOG:" line was found.
    bool startOfLog = false;

    bool operator==(const LoadedLog&) const = default;
};

// One pass over the lines finds the header's tags and the QSO lines, and a second from the first
// QSO line on reads them.
LoadedLog ReadCabrilloLog(const std::vector<std::string>& lines);
LoadedLog ReadCabrilloLog(const LogLines& lines);
LoadedLog ReadCabrilloLog(std::initializer_list<std::string> lines);

enum class RegionAction { Unchanged, Select, Clear };

struct RegionSelection {
    RegionAction action = RegionAction::Unchanged;
    int item = -1;  // the item to select, for Select

    bool operator==(const RegionSelection&) const = default;
};

// The own-region box after a load: the empty code clears it; otherwise the first item whose
// first two characters equal the code (exactly, case-sensitively) is selected; no match leaves
// the box unchanged.
RegionSelection MatchRegionItem(std::string_view code, std::span<const std::string> items);

// Writes the rows into columns 1 to 9 of rows 0, 1, ... and adds one row shown for each, as a
// load does: the other rows and column 0 keep their cells. One bulk change.
void WriteLoadedRows(LogDocument& log, const LoadedRows& rows);
// The same, taking the loaded store as it is into a log that holds no rows yet (the load of a
// start or of File > Open): a million QSOs are never copied.
void WriteLoadedRows(LogDocument& log, LoadedRows&& rows);

}  // namespace lumivex
