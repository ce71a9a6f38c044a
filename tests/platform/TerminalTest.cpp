// The terminal test asks the system about the stream itself: a pseudo-terminal, as a terminal
// window gives the program, is one; a pipe and a file are none.
#include "platform/core/Terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace lumivex {
namespace {

// What IsTerminal says of each stream in a child whose standard output and error are `fd`.
int AnswersInAChild(int fd) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        const int answers = (IsTerminal(StandardStream::Output) ? 1 : 0) +
                            (IsTerminal(StandardStream::Error) ? 2 : 0);
        ::_exit(answers);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(platform_Terminal, PseudoTerminalIsOnePipeAndFileAreNone) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    EXPECT_EQ(AnswersInAChild(terminal), 3);
    ::close(terminal);
    ::close(master);

    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    EXPECT_EQ(AnswersInAChild(pipe[1]), 0);
    ::close(pipe[0]);
    ::close(pipe[1]);

    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(AnswersInAChild(::fileno(file)), 0);
    std::fclose(file);
}

}  // namespace
}  // namespace lumivex
