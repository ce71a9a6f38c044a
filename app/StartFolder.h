// The start's claim on its folder: one program per folder, for the backup's sake.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace lumivex {

class FolderLock;

// The question whether to go on without the folder's lock; true goes on.
using AskGoOnUnlocked = std::function<bool(const std::string& question)>;

// Locks the current folder for this run. When another program holds it, says so (on the
// standard error, and in a message box where there is a screen to show it on) and returns
// nothing: the program must then end without touching the folder's backup. When the folder
// cannot be locked for any other reason (it cannot be read, a file system without locks), says
// why and asks whether to go on without the lock: through `ask` when given, else in a box where
// there is a screen; without one the answer is no. Going on returns the lock that was not
// taken; no returns nothing.
std::unique_ptr<FolderLock> ClaimStartFolder(const AskGoOnUnlocked& ask = {});

}  // namespace lumivex
