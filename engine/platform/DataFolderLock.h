#pragma once
// One running copy of the game per data folder. Two copies on one folder would each add to their own
// stale figures and overwrite the other's coins, so the second is refused at start.
//
// The lock is an advisory lock on "yewcrest.lock" in the folder, held by an open file: the kernel lets
// go of it when the process ends in any way, so a crash or a kill never leaves the folder stuck. The
// file holds the holder's process id, for the message the next copy gives.
#include <filesystem>
#include <string>

namespace yc {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "yewcrest.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the folder's lock, at once or not at all. False, with a message that names the holder's
    // process when another copy has it, or the reason the lock file cannot be made.
    [[nodiscard]] bool Acquire(const std::filesystem::path& folder, std::string* error);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace yc
