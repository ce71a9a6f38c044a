// Log files on disk: single-byte lines, each followed by a carriage return and a line feed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumivex {

// Splits at CR LF, at a lone CR and at a lone LF. A line end at the very end adds no empty
// line, a NUL byte ends the text, and the empty text gives no line. Other bytes stay as they are.
std::vector<std::string> SplitLogText(std::string_view text);

// The lines of the whole file. Throws FileError "Cannot open file <path>" when the path is
// missing, unreadable or a folder.
std::vector<std::string> ReadLogFile(const std::string& path);

// Writes every line followed by CR LF, replacing the file as a whole: the lines go to a new file
// in the same folder, which is flushed to disk and then renamed over the target. On any failure
// the earlier file stays as it was and the new file is removed. Throws FileError
// "Cannot create file <path>" when the file cannot be created (missing folder, a folder or
// other non-file of that name, ...) and "Stream write error" when the data cannot be written.
void SaveLogFile(const std::string& path, const std::vector<std::string>& lines);

}  // namespace lumivex
