// What the operator can type into the grid and the station fields, written as a QSO line: the
// line reads back into values that write it again, and, told the station's mode, date and
// callsign as the rest of the log tells them, into cells that write it again with those.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "cabrillo/core/QsoLayout.h"
#include "cabrillo/core/QsoLineParser.h"
#include "platform/core/Text.h"

using namespace lumivex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    std::array<std::string, kQsoFieldCount> texts;
    for (std::string& text : texts) {
        text = provider.ConsumeRandomLengthString(24);
        for (char& c : text) {
            // Blanks often; line ends never (a log line holds none).
            if (c == '\r' || c == '\n' || c == '\0' || c == '_') {
                c = ' ';
            }
        }
    }
    // The writer writes only rows with a frequency and a worked callsign.
    if (IsBlank(texts[kFrequencyField]) || IsBlank(texts[kWorkedCallField])) {
        return 0;
    }
    QsoValues values;
    for (std::size_t field = 0; field < kQsoFieldCount; ++field) {
        values[field] = texts[field];
    }
    const std::string line = FormatQsoLine(values);

    const ParsedQso read = ParseQsoLine(line);
    FUZZ_CHECK(FormatParsedQso(read) == line);

    QsoHints hints;
    hints.ownCall = texts[kOwnCallField];
    hints.mode = texts[kModeField];
    hints.date = texts[kDateField];
    ParsedQso hinted = ParseQsoLine(line, hints);
    FUZZ_CHECK(!IsBlank(hinted.cells[0]) && !IsBlank(hinted.cells[5]));
    hinted.ownCall = texts[kOwnCallField];
    hinted.mode = texts[kModeField];
    hinted.date = texts[kDateField];
    FUZZ_CHECK(FormatParsedQso(hinted) == line);
    return 0;
}
