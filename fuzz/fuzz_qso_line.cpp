// One QSO line of any file: it is read, the writer makes a line of what was read, and that line
// reads back into values that make it again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "cabrillo/core/QsoLineParser.h"

namespace {

// The text after the tag as the reader takes it: after "QSO:" at the start of the line (after
// blanks), or else after the line's first colon.
std::string_view AfterTag(std::string_view line) {
    const std::size_t start = line.find_first_not_of(
        std::string_view("\0\x01\x02\x03\x04\x05\x06\x07\x08\t\n\x0b\x0c\r\x0e\x0f\x10\x11\x12\x13"
                         "\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f ",
                         33));
    if (start != std::string_view::npos && line.substr(start).starts_with("QSO:")) {
        return line.substr(start + 4);
    }
    const std::size_t colon = line.find(':');
    return colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
}

// The text without the characters of code 32 or less at its end.
std::string_view WithoutEndBlanks(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const lumivex::ParsedQso read = lumivex::ParseQsoLine(line);
    const std::string written = lumivex::FormatParsedQso(read);

    const lumivex::ParsedQso readAgain = lumivex::ParseQsoLine(written);
    FUZZ_CHECK(lumivex::FormatParsedQso(readAgain) == written);
    // A line the writer made is never cut at fixed columns or taken as loose tokens.
    FUZZ_CHECK(readAgain.reading != lumivex::QsoReading::FixedColumns);
    // Read in the writer's layout, the line is written back as it was, but for blanks at its
    // end, which belong to no value.
    const std::string_view after = WithoutEndBlanks(AfterTag(line));
    const std::string_view writtenAfter = std::string_view(written).substr(4);
    if (read.reading == lumivex::QsoReading::SpacedValues) {
        FUZZ_CHECK(WithoutEndBlanks(writtenAfter) == after);
    }
    if (read.reading == lumivex::QsoReading::WriterLayout) {
        FUZZ_CHECK(writtenAfter.starts_with(after) &&
                   writtenAfter.find_first_not_of(' ', after.size()) == std::string_view::npos);
    }
    return 0;
}
