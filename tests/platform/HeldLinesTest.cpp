#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/HeldLines.h"

namespace lumivex {
namespace {

// Lines that fill blocks unevenly: empty ones, one longer than a block, and enough to cross
// several block boundaries.
std::vector<std::string> MixedLines() {
    std::vector<std::string> lines = {"", "START-OF-LOG: 3.0", std::string(3 << 20, 'x'), ""};
    for (int i = 0; i < 40000; ++i) {
        lines.push_back("QSO:  3510 CW 2017-09-23 1805 OH2ABC 599 " + std::to_string(i));
    }
    lines.push_back(std::string(5, '\xe4'));
    return lines;
}

TEST(HeldLines, KeepsEveryLineAcrossBlocks) {
    const std::vector<std::string> lines = MixedLines();
    HeldLines held;
    for (const std::string& line : lines) {
        held.append(line);
    }
    ASSERT_EQ(held.size(), lines.size());
    EXPECT_TRUE(held == lines);
    EXPECT_EQ(held.strings(), lines);
    EXPECT_EQ(held[2].size(), std::size_t{3} << 20);
}

TEST(HeldLines, CopiesAndMovesKeepTheLinesApart) {
    const std::vector<std::string> lines = MixedLines();
    HeldLines held;
    for (const std::string& line : lines) {
        held.append(line);
    }
    HeldLines copy(held);
    HeldLines moved(std::move(held));
    EXPECT_TRUE(moved == lines);
    EXPECT_TRUE(copy == lines);
    // The moved-from lines start again empty and write nothing into the blocks they gave away.
    EXPECT_TRUE(held.empty());  // NOLINT(bugprone-use-after-move)
    held.append("OH1AA");
    EXPECT_TRUE(moved == lines);
    EXPECT_TRUE(held == std::vector<std::string>{"OH1AA"});
    copy = held;
    EXPECT_TRUE(copy == std::vector<std::string>{"OH1AA"});
    copy.clear();
    EXPECT_TRUE(copy.empty());
    EXPECT_FALSE(copy == lines);
}

TEST(HeldLines, LinesWrittenIntoTheirRoomAndPutInFront) {
    const std::vector<std::string> lines = MixedLines();
    HeldLines held;
    for (const std::string& line : lines) {
        // The slack after each line is written over, as a writer that sets blanks in runs does.
        char* const at = held.appendRoom(line.size(), 16);
        std::copy(line.begin(), line.end(), at);
        std::fill_n(at + line.size(), 16, '#');
    }
    EXPECT_TRUE(held == lines);
    const std::vector<std::string> front = {"START-OF-LOG: 3.0", "", std::string(2 << 20, 'h')};
    held.prepend(front);
    held.append("END-OF-LOG:");
    std::vector<std::string> all = front;
    all.insert(all.end(), lines.begin(), lines.end());
    all.push_back("END-OF-LOG:");
    EXPECT_TRUE(held == all);
    EXPECT_TRUE(HeldLines(held) == all);
}

}  // namespace
}  // namespace lumivex
