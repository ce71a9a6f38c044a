/*
 * Tests FolderLock on throwaway folders: one holder per folder at a time, a second path to the
 * same folder sees it held, and release lets a new lock take it. It also checks that a lock leaves
 * no file behind, that a nested folder locks on its own, and that a missing folder or an empty
 * path gives Unavailable with a readable cause.
 */
#include "app/core/FolderLock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace lumivex {
namespace {

class app_FolderLock : public testing::Test {
  protected:
    // mkdtemp replaces the XXXXXX in the buffer with a unique suffix and creates the folder, so
    // each test gets its own empty folder; the destructor removes it with all its contents.
    app_FolderLock() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lockXXXXXX").string();
        folder = ::mkdtemp(pattern.data());
    }
    ~app_FolderLock() override { std::filesystem::remove_all(folder); }

    std::string folder;
};

TEST_F(app_FolderLock, OneHolderAtATimeAndTakenOverOnRelease) {
    auto first = std::make_unique<FolderLock>(folder);
    EXPECT_EQ(first->state(), FolderLock::State::Held);
    {
        const FolderLock second(folder);
        EXPECT_EQ(second.state(), FolderLock::State::HeldByAnother);
    }
    // The path "folder/." names the same folder by other text, and it still counts as held.
    EXPECT_EQ(FolderLock(folder + "/.").state(), FolderLock::State::HeldByAnother);

    first.reset();
    EXPECT_EQ(FolderLock(folder).state(), FolderLock::State::Held);
}

TEST_F(app_FolderLock, LeavesNothingInTheFolder) {
    { const FolderLock lock(folder); }
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(app_FolderLock, OtherFoldersAreFree) {
    std::filesystem::create_directory(folder + "/inner");
    const FolderLock outer(folder);
    EXPECT_EQ(FolderLock(folder + "/inner").state(), FolderLock::State::Held);
}

TEST_F(app_FolderLock, AMissingFolderCannotBeLocked) {
    const FolderLock missing(folder + "/missing");
    EXPECT_EQ(missing.state(), FolderLock::State::Unavailable);
    // The cause is the system's message for a missing path; a lock that was taken has an empty
    // cause.
    EXPECT_EQ(missing.cause(), "No such file or directory");
    EXPECT_EQ(FolderLock(folder).cause(), "");
    EXPECT_EQ(FolderLock("").state(), FolderLock::State::Unavailable);
}

}  // namespace
}  // namespace lumivex
