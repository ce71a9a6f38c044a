/*
 * Asks isatty about standard output's or standard error's descriptor.
 */
#include "platform/core/Terminal.h"

#include <unistd.h>

namespace lumivex {

bool IsTerminal(StandardStream stream) {
    return ::isatty(stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO) == 1;
}

}  // namespace lumivex
