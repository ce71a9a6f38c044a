// The start's claim on its folder: one program per folder, for the backup's sake.
#pragma once

#include <memory>

namespace lumivex {

class FolderLock;

// Locks the current folder for this run. When another program holds it, says so (on the
// standard error, and in a message box where there is a screen to show it on) and returns
// nothing: the program must then end without touching the folder's backup. A folder that
// cannot be locked at all (a file system without locks) lets the start go on unlocked.
std::unique_ptr<FolderLock> ClaimStartFolder();

}  // namespace lumivex
