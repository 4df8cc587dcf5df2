#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/FileSystem.h"

namespace yc {
namespace {

// Old copies of the lock file's place, kept as "yewcrest.lock.corrupt-N".
constexpr int kForeignCopiesKept = 3;

// An open-file-description lock conflicts with every other open of the file, in this process or
// another, and ends with the last descriptor of its open.
bool TryFileLock(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool IsOwnPlainFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1;
}

std::string HolderOf(int folderFd) {
    const int fd = ::openat(folderFd, DataFolderLock::kFileName, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    char text[32] = {};
    ssize_t got = 0;
    if (fd >= 0) {
        if (IsOwnPlainFile(fd)) got = ::pread(fd, text, sizeof text - 1, 0);
        ::close(fd);
    }
    std::string pid(text, got > 0 ? static_cast<std::size_t>(got) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) return "another process";
    return "process " + pid;
}

std::string InUse(const std::filesystem::path& folder, int folderFd) {
    return "the data folder " + folder.string() + " is in use by another copy of the game (" + HolderOf(folderFd) +
           "); close it first, or give this one its own --data-dir";
}

// Opens the lock file for writing, making a fresh one when its place holds anything else; -1 when the
// folder cannot be written.
int OpenLockFile(const std::filesystem::path& folder, int folderFd) {
    constexpr int kFlags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::openat(folderFd, DataFolderLock::kFileName, kFlags | O_CREAT, 0644);
    if (fd >= 0 && IsOwnPlainFile(fd)) return fd;
    if (fd >= 0) ::close(fd);
    if (fd < 0 && errno != ELOOP && errno != EISDIR && errno != ENXIO && errno != EACCES) return -1;
    if (!FileSystem::Exists(folder / DataFolderLock::kFileName)) return -1;
    // Only this copy holds the folder now, so the place can be cleared and filled without a race.
    if (!FileSystem::KeepAside(folder / DataFolderLock::kFileName, kForeignCopiesKept)) return -1;
    return ::openat(folderFd, DataFolderLock::kFileName, kFlags | O_CREAT | O_EXCL, 0644);
}

}  // namespace

DataFolderLock::~DataFolderLock() { Release(); }

Result<> DataFolderLock::Acquire(const std::filesystem::path& folder) {
    Release();
    auto fail = [&](std::string message) {
        Release();
        return Result<>(Fail(std::move(message)));
    };
    folderFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0) return fail("cannot lock the data folder " + folder.string() + ": " + std::strerror(errno));
    const bool folderLocked = ::flock(folderFd_, LOCK_EX | LOCK_NB) == 0;
    if (!folderLocked && errno == EWOULDBLOCK) return fail(InUse(folder, folderFd_));
    fileFd_ = OpenLockFile(folder, folderFd_);
    if (fileFd_ >= 0) {
        if (!TryFileLock(fileFd_)) {
            const int reason = errno;
            if (reason == EAGAIN || reason == EACCES) return fail(InUse(folder, folderFd_));
            if (!folderLocked)
                return fail("cannot lock the data folder " + folder.string() + ": " + std::strerror(reason));
        }
        const std::string pid = std::to_string(::getpid()) + "\n";
        // The id is only for the message; a failure to write it does not weaken the lock.
        if (::ftruncate(fileFd_, 0) == 0) {
            [[maybe_unused]] const ssize_t written = ::pwrite(fileFd_, pid.data(), pid.size(), 0);
        }
    } else if (!folderLocked) {
        // Neither lock can be had: a folder that cannot be written on a file system without folder
        // locks. No copy can change what it holds, so this one plays with what is there.
        ::close(folderFd_);
        folderFd_ = -1;
    }
    return {};
}

void DataFolderLock::Release() {
    if (fileFd_ >= 0) ::close(fileFd_);
    if (folderFd_ >= 0) ::close(folderFd_);
    fileFd_ = folderFd_ = -1;
}

}  // namespace yc
