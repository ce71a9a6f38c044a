// Whether the program's standard streams go to a terminal: what the command line prints there
// is escaped, so that no log or file name can steer the terminal, while a file or a pipe gets
// the bytes as they are.
#pragma once

namespace lumivex {

enum class StandardStream { Output, Error };

// True when the stream is a terminal (a console); false for a file, a pipe or a closed stream.
bool IsTerminal(StandardStream stream);

}  // namespace lumivex
