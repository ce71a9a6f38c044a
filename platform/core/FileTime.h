// When a file was last written, as the file system keeps it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lumivex {

// The file's modification time in nanoseconds since 1970-01-01 UTC; nothing when the file
// cannot be asked (missing, no permission).
std::optional<std::int64_t> FileModifiedTime(const std::string& path);

}  // namespace lumivex
