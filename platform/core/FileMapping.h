// A file's bytes mapped into memory copy-on-write, for reading large files without copying them.
//
// The pages of a mapped file are the system's cache of the file: nothing is copied or cleared
// before they are read, and a page is copied only when the program writes into it. A mapping
// has a danger that a read has not: when another program cuts the file short while it is
// mapped, a page the file no longer reaches ends the program (SIGBUS). The mappings made here
// are guarded against that: such a page is replaced by one of zeros and the read goes on, so
// the program sees NUL bytes where the lost text was instead of ending.
#pragma once

#include <cstddef>

namespace lumivex {

struct FileMapping {
    char* bytes = nullptr;        // the file's first `fileBytes` bytes, then zeros
    std::size_t mappedBytes = 0;  // what UnmapFile gives back
};

// Maps the first `fileBytes` bytes of the regular file open as `fd`, readable and writable
// (writes stay in this process), followed by at least `roomAfter` zero bytes of room. Returns
// an empty mapping when the system will not map it (the caller reads the file instead).
FileMapping MapFile(int fd, std::size_t fileBytes, std::size_t roomAfter);
// True when a page of the mapping at `bytes` was replaced by zeros because the file was cut
// short while it was mapped: what was read from it may have lost text. False for a block that
// is no mapping of MapFile. A system whose files cannot shrink while mapped always says false;
// a file whose content changed in place without shrinking is told by its times and size.
bool MappingLostPages(const char* bytes) noexcept;
// Gives back a mapping of MapFile, or a block that is not one of them (false, nothing done).
bool UnmapFile(char* bytes) noexcept;

}  // namespace lumivex
