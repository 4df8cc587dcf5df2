#pragma once
// One running copy of the game per data folder. Two copies on one folder would each add to their own
// stale figures and overwrite the other's coins, so the second is refused at start.
//
// The lock is an advisory lock on the folder itself, held by an open descriptor: the kernel lets go of
// it when the process ends in any way, so a crash or a kill never leaves the folder stuck, and no file
// in the folder can be deleted or replaced to slip a second copy past it. "yewcrest.lock" beside it
// holds the holder's process id, for the message the next copy gives; it is locked too, for copies of
// the game that know only that lock. Anything at its place but a plain file of its own (a link, a
// pipe, a folder, a file with a second hard link) is moved aside and a fresh one made, so the id is
// never written through it to a file elsewhere.
#include <filesystem>
#include <string>

#include "engine/core/Result.h"

namespace yc {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "yewcrest.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the folder's lock, at once or not at all. Fails, with a message that names the holder's
    // process when another copy has it, or the reason the folder cannot be locked. A folder that cannot
    // be written is still locked (the game then plays with what it holds), and that is a success.
    Result<> Acquire(const std::filesystem::path& folder);
    void Release();
    bool held() const { return folderFd_ >= 0 || fileFd_ >= 0; }

private:
    int folderFd_ = -1;
    int fileFd_ = -1;
};

}  // namespace yc
