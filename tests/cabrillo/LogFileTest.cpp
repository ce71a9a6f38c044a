/*
 * Tests for saving, reading and replacing Cabrillo log files. Saves must end every line in CR LF.
 * Reads must split at any line end, stop at a NUL and give the same lines whether the file is read
 * in pieces or mapped. Replaces must leave the old file whole on any failure. Each test works in
 * its own TempFolder and ends by listing the folder's names, so a stray extra file fails it.
 * ErrorOf, GoldenLog, SavedBackup, LinesOf and TextOf are shared by several tests; LargeLog and
 * CutPoints feed the test that truncates a file while it is read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <thread>

#include <unistd.h>

#include "FileSizeLimit.h"
#include "TempFolder.h"
#include "cabrillo/core/CabrilloWriter.h"
#include "cabrillo/core/LogFile.h"
#include "cabrillo/core/ReadingReport.h"
#include "platform/core/Errors.h"
#include "platform/core/Progress.h"

namespace lumivex {
namespace {

namespace fs = std::filesystem;

// Runs the call and returns the message of a FileError it throws, or "no error" if it returns; any
// other exception passes through to the test.
template <typename Call>
std::string ErrorOf(Call call) {
    try {
        call();
    } catch (const FileError& error) {
        return error.what();
    }
    return "no error";
}

// The log of the golden file: Finnish letters, a wide row and trailing blanks.
std::vector<std::string> GoldenLog() {
    // The contest keeps its trailing blank and the name and address hold bytes above 0x7f, so the
    // golden bytes test that such text is written through unchanged.
    StationData station;
    station.contest = "NRAU SSB ";
    station.callsign = "OH2ABC";
    station.category = "SINGLE-OP LOW";
    station.name = "P\xe4ivi \xc5str\xf6m";
    station.address = {"Mets\xe4tie 1", "", "00100 Helsinki"};
    station.email = "oh2abc@example.fi";
    station.soapbox = {"Kiitos kaikille!", "", "", ""};
    station.mode = "PH";
    station.date = "2017-09-23";
    LogDocument grid;
    grid.setRowCount(2);
    // The second row is the wide one: a 14-character call and a six-digit received number, with an
    // empty last cell.
    const char* const rows[2][9] = {
        {"3510", "1805", "59", "001", "KE", "OH2XYZ", "59", "012", "UU"},
        {"14025", "1807", "59", "002", "KE", "OH6THEIRCALL/P", "59", "123456", ""},
    };
    for (int row = 0; row < 2; ++row) {
        for (int column = 1; column <= 9; ++column) {
            // Grid columns 1..9 map onto array indexes 0..8; column 0 is not set here.
            grid.setCell(column, row, rows[row][column - 1]);
        }
    }
    std::vector<std::string> lines;
    grid.setStation(station);
    BuildCabrilloLog(grid, {}, lines);
    return lines;
}

TEST(cabrillo_LogFile, WritesAndReadsTheGoldenFile) {
    const std::string golden = std::string(LUMIVEX_TEST_DATA) + "/golden.log";
    const TempFolder folder;
    const std::string saved = folder.file("saved.log");
    // Both directions are checked: the saved bytes equal the golden file, and reading the golden
    // file gives the built lines back.
    SaveLogFile(saved, GoldenLog());
    EXPECT_EQ(Bytes(saved), Bytes(golden));
    EXPECT_EQ(ReadLogFile(golden), GoldenLog());
}

TEST(cabrillo_LogFile, EveryLineEndsInCarriageReturnAndLineFeed) {
    struct Case {
        std::vector<std::string> lines;
        std::string bytes;
    };
    // The cases range from no lines (an empty file) to one 100000-byte line and a lone 0xff byte,
    // which must be written and read back unchanged.
    const Case cases[] = {
        {{}, ""},
        {{""}, "\r\n"},  // the list at start: a single line end
        {{"a", "", " b "}, "a\r\n\r\n b \r\n"},
        {{std::string(100000, 'x'), "\xff"}, std::string(100000, 'x') + "\r\n\xff\r\n"},
    };
    const TempFolder folder;
    const std::string path = folder.file("x.log");
    // One path serves every case, so each save replaces the one before; the final Names check
    // shows that no other file is left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.size());
        SaveLogFile(path, c.lines);
        EXPECT_EQ(Bytes(path), c.bytes);
        EXPECT_EQ(ReadLogFile(path), c.lines);
    }
    EXPECT_EQ(Names(folder.path()), std::set<std::string>{"x.log"});
}

TEST(cabrillo_LogFile, ReadingSplitsAtEveryKindOfLineEnd) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* what;
        std::string_view text;
        Lines lines;
    };
    using namespace std::string_view_literals;
    // Only CR followed by LF counts as one line end: LF then CR is two, and in CR CR LF the first
    // CR ends an empty line.
    const Case cases[] = {
        {"empty", "", {}},
        {"no final line end", "a", {"a"}},
        {"final line end adds no line", "a\r\n", {"a"}},
        {"line feeds", "a\nb\n", {"a", "b"}},
        {"carriage returns", "a\rb\r", {"a", "b"}},
        {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"empty lines", "\r\n\n\r", {"", "", ""}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"NUL ends the text", "a\r\nb\0c\r\nd"sv, {"a", "b"}},
        {"NUL first", "\0a"sv, {}},
        {"other bytes unchanged", "\t\x01\xe4 \x7f\r\n", {"\t\x01\xe4 \x7f"}},
    };
    const TempFolder folder;
    const std::string path = folder.file("in.log");
    // A large file is mapped rather than read; its lines come out the same. The first line
    // and its line end fill whole pages, so that a text without a final line end gets its
    // line end in the room after the file.
    const std::string large(std::size_t{2} << 20, 'p');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The in-memory splitter, the small-file read and the mapped large-file read must all give
        // the same lines for each case.
        EXPECT_EQ(SplitLogText(c.text), c.lines);
        PutBytes(path, c.text);
        EXPECT_EQ(ReadLogFile(path), c.lines);
        // Building the string from the string_view keeps any embedded NUL, since the view carries
        // its own size.
        PutBytes(path, large.substr(1) + "\n" + std::string(c.text));
        Lines withLarge = {large.substr(1)};
        withLarge.insert(withLarge.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(ReadLogFile(path), withLarge);
    }
}

// A large log is cut into halves at a byte: the half after it starts with the first line that
// begins there or later, whatever kind of line end comes before.
TEST(cabrillo_LogFile, LineAtOrAfterAByteStartsAtTheNextLine) {
    struct Case {
        std::string_view text;
        std::vector<std::size_t> starts;  // where each line begins
    };
    const Case cases[] = {
        {"a\nbb\n\nccc\n", {0, 2, 5, 6}},
        {"a\r\nbb\rc\n\r\nd\r\n", {0, 3, 6, 8, 10}},
        {"\r\r\n\n", {0, 1, 3}},
    };
    for (const Case& c : cases) {
        // Lines are checked from every offset up to one past the end, so an offset beyond the last
        // line must give an empty rest.
        const LogLines lines = SplitLogLines(c.text);
        const std::vector<std::string> all = lines.strings();
        // The lines account for every byte of the text, final line ends included.
        ASSERT_EQ(lines.bytes(), c.text.size());
        ASSERT_EQ(all.size(), c.starts.size());
        for (std::size_t offset = 0; offset <= c.text.size() + 1; ++offset) {
            SCOPED_TRACE(testing::Message() << testing::PrintToString(c.text) << " at " << offset);
            // Index of the first line starting at or after the offset. In "\r\r\n\n" (starts 0, 1,
            // 3), offset 2 sits inside the CR LF pair, so the rest begins at the line starting at
            // 3.
            const auto first = static_cast<std::size_t>(
                std::find_if(c.starts.begin(), c.starts.end(),
                             [&](std::size_t start) { return start >= offset; }) -
                c.starts.begin());
            std::vector<std::string> rest;
            for (auto at = lines.lineAtOrAfter(offset); at != lines.end(); ++at) {
                rest.emplace_back(*at);
            }
            EXPECT_EQ(rest,
                      std::vector<std::string>(all.begin() + static_cast<long>(first), all.end()));
        }
    }
}

// The file is read in pieces: a line end, a UTF-8 character or a long line that falls across
// two pieces reads as in one piece, and a byte-order mark counts only at the very start.
TEST(cabrillo_LogFile, ReadingInPiecesGivesTheLinesOfTheWholeText) {
    // 65535 bytes plus the following CR fill the first 65536-byte piece, so the LF, or the second
    // byte of a UTF-8 letter, lands in the next piece.
    const std::string piece(65535, 'a');  // the file is read 65536 bytes at a time
    const std::string longLine(3 << 20, 'L');
    const std::string bom = "\xef\xbb\xbf";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    };
    // In the UTF-8 case the mark (3 bytes) and 65532 'a's fill 65535 bytes, so 0xc3 ends the piece
    // and 0xa4 starts the next. A mark later in the text reads as "?". In the large-file case,
    // 262143 'a's plus CR end the first 262144-byte window.
    const Case cases[] = {
        {"CR LF across pieces", piece + "\r\nb", {piece, "b"}},
        {"CR, then LF CR across pieces", piece + "\r\n\rb", {piece, "", "b"}},
        {"UTF-8 across pieces",
         bom + piece.substr(3) + "\xc3\xa4\r\n" + bom + "x",
         {piece.substr(3) + "\xe4", "?x"}},
        {"long lines", longLine + "\n" + longLine, {longLine, longLine}},
        {"NUL after the first piece", piece + "\nb" + std::string(1, '\0') + piece, {piece, "b"}},
        // A large file is looked through 262144 bytes at a time.
        {"CR LF across pieces of a large file",
         std::string(262143, 'a') + "\r\nb\rc" + longLine,
         {std::string(262143, 'a'), "b", "c" + longLine}},
        {"UTF-8 in a large file", longLine + "\xc3\xa4", {longLine + "\xe4"}},
    };
    const TempFolder folder;
    const std::string path = folder.file("in.log");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutBytes(path, c.text);
        const LogText read = ReadLogText(path);
        EXPECT_EQ(read.lines, c.lines);
        EXPECT_EQ(read.lines, SplitLogText(c.text));
        // cutAtNul must be set exactly when the text holds a NUL.
        EXPECT_EQ(read.cutAtNul, c.text.find('\0') != std::string::npos);
    }
}

TEST(cabrillo_LogFile, ReplacesAWholeFileAndKeepsItsPermissionsAndLinks) {
    const TempFolder folder;
    const std::string path = folder.file("Bak.log");
    // A 5000-byte file is replaced by 5 bytes: nothing of its tail may stay, and the 0640
    // permissions must carry over.
    PutBytes(path, std::string(5000, 'o'));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    SaveLogFile(path, {"new"});
    EXPECT_EQ(Bytes(path), "new\r\n");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    const std::string link = folder.file("link.log");
    // Saving through a link writes the target and leaves the link a link; only the two names
    // remain in the folder.
    fs::create_symlink(path, link);
    SaveLogFile(link, {"through the link"});
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Bytes(path), "through the link\r\n");
    EXPECT_EQ(Names(folder.path()), (std::set<std::string>{"Bak.log", "link.log"}));
}

TEST(cabrillo_LogFile, DanglingLinkGetsTheFileItNames) {
    const TempFolder folder;
    const std::string link = folder.file("Bak.log");
    // The link's relative target resolves against the link's folder. The folder exists at save
    // time but the file does not, so the link still dangles.
    fs::create_symlink("later/contest.log", link);
    fs::create_directory(folder.file("later"));
    SaveLogFile(link, {"x"});
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Bytes(folder.file("later/contest.log")), "x\r\n");
    // LinkedFile gives the named target even before it exists, and a path that is no link comes
    // back as it is.
    EXPECT_EQ(LinkedFile(link), folder.file("later/contest.log"));
    EXPECT_EQ(LinkedFile(folder.file("later")), folder.file("later"));
}

TEST(cabrillo_LogFile, FileHoldsExactlyTheLinesThatAreWritten) {
    const std::string longLine(200000, 'q');  // across the pieces the file is read in
    const std::vector<std::string> lines = {"START-OF-LOG: 3.0", "", longLine, "END-OF-LOG:"};
    const std::string written = "START-OF-LOG: 3.0\r\n\r\n" + longLine + "\r\nEND-OF-LOG:\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        bool holds;
    };
    std::string otherByte = written;
    // Offset 150000 lies inside the long line, which starts at byte 21, past the first piece the
    // file is read in.
    otherByte[150000] = 'x';
    std::string lineFeeds = "START-OF-LOG: 3.0\n\n" + longLine + "\nEND-OF-LOG:\n";
    // "line feeds alone" splits into the same lines yet must not hold, so the check compares bytes
    // against the CR LF text rather than read lines.
    const Case cases[] = {
        {"as written", written, true},
        {"one byte other", otherByte, false},
        {"a line end moved", "START-OF-LOG: 3.0\r\n\r" + longLine + "\r\n\nEND-OF-LOG:\r\n", false},
        {"line feeds alone", lineFeeds, false},
        {"a line more", written + "\r\n", false},
        {"empty", "", false},
    };
    const TempFolder folder;
    const std::string path = folder.file("Bak.log");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutBytes(path, c.bytes);
        EXPECT_EQ(FileHoldsLines(path, lines), c.holds);
    }
    // After the loop the file is empty, which holds an empty list. A missing file or a folder
    // holds nothing and returns false rather than throwing.
    EXPECT_TRUE(FileHoldsLines(path, {}));
    EXPECT_FALSE(FileHoldsLines(folder.file("missing.log"), {}));
    EXPECT_FALSE(FileHoldsLines(folder.path().string(), {}));
}

TEST(cabrillo_LogFile, FilesThatCannotBeOpenedOrCreated) {
    const TempFolder folder;
    const std::string missing = folder.file("missing.log");
    // Each message is the action and path, then ". " and the system's text for the cause.
    EXPECT_EQ(ErrorOf([&] { ReadLogFile(missing); }),
              "Cannot open file " + missing + ". No such file or directory");
    EXPECT_EQ(ErrorOf([] { ReadLogFile("no-such-folder/Bak.log"); }),
              "Cannot open file no-such-folder/Bak.log. No such file or directory");

    const std::string folderNamedLikeTheFile = folder.file("Bak.log");
    fs::create_directory(folderNamedLikeTheFile);
    EXPECT_EQ(ErrorOf([&] { ReadLogFile(folderNamedLikeTheFile); }),
              "Cannot open file " + folderNamedLikeTheFile + ". Is a directory");
    EXPECT_EQ(ErrorOf([&] { SaveLogFile(folderNamedLikeTheFile, {"x"}); }),
              "Cannot create file " + folderNamedLikeTheFile + ". Is a directory");
    // The failed save leaves the folder named like the file in place.
    EXPECT_TRUE(fs::is_directory(folderNamedLikeTheFile));

    const std::string inMissingFolder = folder.file("gone/Bak.log");
    EXPECT_EQ(ErrorOf([&] { SaveLogFile(inMissingFolder, {"x"}); }),
              "Cannot create file " + inMissingFolder + ". No such file or directory");
    // An empty path fails like a missing one.
    EXPECT_EQ(ErrorOf([] { SaveLogFile("", {"x"}); }),
              "Cannot create file . No such file or directory");
    EXPECT_EQ(Names(folder.path()), std::set<std::string>{"Bak.log"});
}

// A backup holding the golden log, and a larger log that fails to replace it.
struct SavedBackup {
    // Members are set up in declaration order before this body runs, so folder must come before
    // path, which names a file in it.
    SavedBackup() {
        SaveLogFile(path, old);
        oldBytes = Bytes(path);
    }

    const TempFolder folder;
    const std::string path = folder.file("Bak.log");
    const std::vector<std::string> old = GoldenLog();
    std::string oldBytes;
    // 1000 lines of 85 bytes, 87 with CR LF, make 87000 bytes, far past the 4096-byte limit the
    // failure tests set.
    const std::vector<std::string> bigger = std::vector<std::string>(1000, std::string(85, 'q'));
};

TEST(cabrillo_LogFile, FailedWriteKeepsTheOldFileWhole) {
    const SavedBackup saved;
    std::string error;
    {
        // The limit is scoped so its destructor restores the old limit and SIGXFSZ handler before
        // the checks. With the signal ignored, an oversize write fails with "File too large"
        // instead of ending the process.
        const FileSizeLimit limit(4096);
        error = ErrorOf([&] { SaveLogFile(saved.path, saved.bigger); });
    }
    EXPECT_EQ(error, "Stream write error. File too large");
    EXPECT_EQ(Bytes(saved.path), saved.oldBytes);
    EXPECT_EQ(Names(saved.folder.path()), std::set<std::string>{"Bak.log"});
}

// The lines handed over one at a time, as the backup hands over the lines it makes.
LineSource LinesOf(const std::vector<std::string>& lines) {
    // The source keeps a reference to the vector, so it must be called while the vector lives; a
    // temporary passed in lives until the end of the calling expression.
    return [&lines](const LineSink& take) {
        for (const std::string& line : lines) {
            take(line);
        }
    };
}

// The text of the lines handed over in pieces of `bytes` each, cut anywhere.
TextSource TextOf(const std::vector<std::string>& lines, std::size_t bytes) {
    // The whole text is built first and captured by value. substr clamps the last piece: 10 bytes
    // in pieces of 4 go as 4, 4 and 2.
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return [text, bytes](const TextSink& take) {
        for (std::size_t at = 0; at < text.size(); at += bytes) {
            take(std::string_view(text).substr(at, bytes));
        }
    };
}

TEST(cabrillo_LogFile, ReplaceWritesOnlyALogThatDiffersFromTheFile) {
    // Lines longer than the pieces the old file is read in and the new one written in.
    const std::string longLine(400000, 'q');
    const std::vector<std::string> lines = {"START-OF-LOG: 3.0", longLine, "",
                                            longLine + "x",      longLine, "END-OF-LOG:"};
    std::string written;
    for (const std::string& line : lines) {
        written += line + "\r\n";
    }
    // Byte size-20 lies in the last long line, 7 bytes before its CR LF, since "END-OF-LOG:\r\n"
    // takes the final 13.
    std::string lateByte = written;
    lateByte[written.size() - 20] = 'x';
    std::string earlyByte = written;
    earlyByte[3] = 'x';
    struct Case {
        const char* name;
        std::optional<std::string> old;  // nothing: no file yet
        bool replaced;
    };
    // size-13 drops exactly "END-OF-LOG:\r\n"; size-1 leaves the last line's CR without its LF.
    const Case cases[] = {
        {"as written", written, false},
        {"one byte other near the end", lateByte, true},
        {"one byte other in the first line", earlyByte, true},
        {"a line more", written + "more\r\n", true},
        {"the last line missing", written.substr(0, written.size() - 13), true},
        {"a line end short", written.substr(0, written.size() - 1), true},
        {"line feeds alone", "START-OF-LOG: 3.0\n", true},
        {"empty", std::string(), true},
        {"no file", std::nullopt, true},
    };
    // The lines one at a time, and their text in pieces: a few bytes at a time, pieces cut
    // inside lines, and the whole text, larger than the writes, in one piece.
    const std::function<bool(const std::string&, const std::function<void()>&)> sources[] = {
        [&](const std::string& path, const std::function<void()>& before) {
            return ReplaceLogFile(path, LinesOf(lines), before);
        },
        [&](const std::string& path, const std::function<void()>& before) {
            return ReplaceLogText(path, TextOf(lines, 7), before);
        },
        [&](const std::string& path, const std::function<void()>& before) {
            return ReplaceLogText(path, TextOf(lines, 4099), before);
        },
        [&](const std::string& path, const std::function<void()>& before) {
            return ReplaceLogText(path, TextOf(lines, written.size()), before);
        },
    };
    const TempFolder folder;
    const std::string path = folder.file("Bak.log");
    for (const auto& replace : sources) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The file is removed first so the "no file" case really starts without one and each
            // case sets its own old bytes.
            fs::remove(path);
            if (c.old) {
                PutBytes(path, *c.old);
            }
            const auto before = c.old ? fs::last_write_time(path) : fs::file_time_type();
            std::optional<std::string> seenBeforeReplace;
            // The callback runs just before the old file is replaced and records what is on disk
            // then: the old bytes (or "none") if replaced, and it must not run at all otherwise.
            EXPECT_EQ(replace(path,
                              [&] {
                                  seenBeforeReplace =
                                      fs::exists(path) ? Bytes(path) : std::string("none");
                              }),
                      c.replaced);
            EXPECT_EQ(Bytes(path), written);
            // The old file stands until the new one is complete.
            EXPECT_EQ(seenBeforeReplace,
                      c.replaced ? std::optional(c.old.value_or("none")) : std::nullopt);
            if (!c.replaced) {
                // An unchanged write time shows that an equal log was not written again.
                EXPECT_EQ(fs::last_write_time(path), before);
            }
            EXPECT_EQ(Names(folder.path()), std::set<std::string>{"Bak.log"});
        }
    }
    // An empty file and no lines are equal, so nothing is replaced; the callback argument is left
    // out here.
    PutBytes(path, "");
    EXPECT_FALSE(ReplaceLogFile(path, LinesOf({})));
}

TEST(cabrillo_LogFile, FailedReplaceLeavesTheOldFileAndNoTemporary) {
    const SavedBackup saved;
    // Hands over count lines, then throws, like a source that fails part way.
    const auto stopsAfter = [](const std::vector<std::string>& lines,
                               std::size_t count) -> LineSource {
        return [&lines, count](const LineSink& take) {
            for (std::size_t line = 0; line < count; ++line) {
                take(lines[line]);
            }
            throw std::bad_alloc();
        };
    };
    struct Case {
        const char* name;
        std::function<void()> replace;
        std::string error;
    };
    // The first three lines of the golden log match the old file, so the first case fails before
    // any difference; bigger differs from its first line, so the second fails after one.
    const Case cases[] = {
        {"the lines stop before they differ",
         [&] { ReplaceLogFile(saved.path, stopsAfter(saved.old, 3)); }, "std::bad_alloc"},
        {"the lines stop after they differ",
         [&] { ReplaceLogFile(saved.path, stopsAfter(saved.bigger, 500)); }, "std::bad_alloc"},
        {"the text stops after it differs",
         [&] {
             ReplaceLogText(saved.path, [&](const TextSink& take) {
                 TextOf(saved.bigger, 4099)(take);
                 throw std::bad_alloc();
             });
         },
         "std::bad_alloc"},
        {"the step before the rename fails",
         [&] {
             ReplaceLogFile(saved.path, LinesOf(saved.bigger),
                            [] { throw FileError("Cannot create file Bak.log.1"); });
         },
         "Cannot create file Bak.log.1"},
        {"the disk is full",
         [&] {
             const FileSizeLimit limit(4096);
             ReplaceLogFile(saved.path, LinesOf(saved.bigger));
         },
         "Stream write error. File too large"},
        {"the disk is full at a piece larger than a write",
         [&] {
             const FileSizeLimit limit(4096);
             const std::vector<std::string> large(13000, std::string(85, 'q'));
             // 13000 lines of 87 bytes make one 1131000-byte piece, larger than a single write,
             // against the 4096-byte limit.
             ReplaceLogText(saved.path, TextOf(large, 13000 * 87));
         },
         "Stream write error. File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case must throw; returning normally is a failure.
        try {
            c.replace();
            ADD_FAILURE() << "no error";
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
        // Whatever failed, the old bytes stand and only Bak.log is in the folder.
        EXPECT_EQ(Bytes(saved.path), saved.oldBytes);
        EXPECT_EQ(Names(saved.folder.path()), std::set<std::string>{"Bak.log"});
    }
    const std::string folderNamedLikeTheFile = saved.folder.file("Folder.log");
    fs::create_directory(folderNamedLikeTheFile);
    // Replacing a path that is a folder fails as a save does.
    EXPECT_EQ(ErrorOf([&] { ReplaceLogFile(folderNamedLikeTheFile, LinesOf({"x"})); }),
              "Cannot create file " + folderNamedLikeTheFile + ". Is a directory");
}

// A large log, read from the file's mapped pages: about 46,000 QSO lines.
std::string LargeLog() {
    std::string bytes = "START-OF-LOG: 3.0\r\nCALLSIGN: OH2ABC\r\n";
    const std::string qso =
        "QSO:  3510 CW 2017-09-23 1805 OH2ABC       599   001   KE OH1AA        599   012   UU\r\n";
    // Lines are added until the text reaches 4 MiB (4194304 bytes), large enough to be mapped.
    while (bytes.size() < (std::size_t{4} << 20)) {
        bytes += qso;
    }
    return bytes + "END-OF-LOG:\r\n";
}

// The places a file is cut at: its start, around pages and lines, and all over.
std::vector<std::size_t> CutPoints(std::size_t size) {
    // The fixed cuts cover the start, both sides of 4096, 65536, both sides of 1 MiB and the last
    // byte; the loop adds 23 evenly spaced points, such as size/2 at part 12.
    std::vector<std::size_t> cuts = {0,    1,     100,           4095,    4096,
                                     4097, 65536, (1 << 20) - 1, 1 << 20, size - 1};
    for (std::size_t part = 1; part < 24; ++part) {
        cuts.push_back(size * part / 24);
    }
    return cuts;
}

// Cut short while its lines are looked through (as the reader goes on, from its progress), or
// while it is read at all (from a thread of its own), the file's mapped text is never walked
// past its end, and the report says that the file changed.
TEST(cabrillo_LogFile, MappedFileCutWhileItIsReadIsTold) {
    const std::string log = LargeLog();
    const TempFolder folder;
    const std::string path = folder.file("large.log");
    for (const std::size_t cut : CutPoints(log.size())) {
        SCOPED_TRACE(cut);
        {
            // The temporary stream writes the whole log and closes at the end of the statement,
            // undoing the previous cut.
            std::ofstream(path, std::ios::binary | std::ios::trunc) << log;
            const LogText text = ReadLogText(path);
            EXPECT_FALSE(text.changed);
            bool cutDone = false;
            // On the first progress callback, while the loaded lines are walked, the file is
            // truncated once. cutDone turns true only if truncate succeeds, so the ASSERT proves
            // the cut happened.
            const ProgressListening cutting([&](std::size_t, std::size_t) {
                if (!cutDone) {
                    cutDone = ::truncate(path.c_str(), static_cast<off_t>(cut)) == 0;
                }
            });
            const LoadedLog loaded = ReadCabrilloLog(text.lines);
            ASSERT_TRUE(cutDone);
            const ReadingReport report = ReportReading(text, loaded);
            EXPECT_TRUE(report.changedWhileRead);
            EXPECT_FALSE(report.whole());
        }
        {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << log;
            std::thread cutting([&] {
                // Sleeping cut % 5000 microseconds, 0 to 4999, lands the cut at different moments
                // of the read.
                std::this_thread::sleep_for(std::chrono::microseconds(cut % 5000));
                ::truncate(path.c_str(), static_cast<off_t>(cut));
            });
            const LogText text = ReadLogText(path);
            const LoadedLog loaded = ReadCabrilloLog(text.lines);
            cutting.join();
            // Unless the cut came before the reading began: then the short file was read whole.
            EXPECT_TRUE(ReportReading(text, loaded).changedWhileRead || text.bytes == cut);
        }
    }
    // Read whole, the same file says nothing.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << log;
    // The same log read whole must report nothing wrong.
    const LogText text = ReadLogText(path);
    EXPECT_TRUE(ReportReading(text, ReadCabrilloLog(text.lines)).whole());
}

}  // namespace
}  // namespace lumivex
