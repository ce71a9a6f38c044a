// The rules that tie the station settings together: the contest decides the mode, the mode
// decides the default report, the callsign and the mode decide the proposed file name, and the
// own-region box gives the own region code that new rows, the reader and the score use.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumivex {

// "CW" or "PH" for an item of the contest list; nothing for any other index (-1 when the
// operator typed a name of their own).
std::optional<std::string> ModeOfContest(int itemIndex);

// "59" when the mode is exactly "PH", else "599".
std::string DefaultRstForMode(std::string_view mode);

// The text with every character that a file name cannot hold (the "/" of OH2ABC/P, control
// characters, and \ : * ? " < > |) turned into "_", so that a name made of it never points
// into a folder.
std::string FileNameSafe(std::string_view text);

// The callsign followed by "_CW.log" when the mode is exactly "CW", else by "_SSB.log".
// The callsign is made FileNameSafe.
std::string ProposedFileName(std::string_view callsign, std::string_view mode);

// The own region code: the first two characters of the own-region box's text ("KE Keski-Suomi"
// gives "KE"), fewer when the text is shorter.
std::string OwnRegionCode(std::string_view regionBoxText);

// Whether the default-report edit takes a typed character: Backspace always, a digit while
// the text has fewer than three characters, nothing else.
bool AcceptsRstKey(char key, std::size_t textLength);

}  // namespace lumivex
