#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace yc {
namespace {

// An open-file-description lock conflicts with every other open of the file, in this process or
// another, and ends with the last descriptor of its open.
bool TryLock(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    std::string pid(text, got > 0 ? static_cast<std::size_t>(got) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) return "another process";
    return "process " + pid;
}

}  // namespace

DataFolderLock::~DataFolderLock() { Release(); }

bool DataFolderLock::Acquire(const std::filesystem::path& folder, std::string* error) {
    Release();
    const std::filesystem::path path = folder / kFileName;
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    // No link is followed and nothing but a plain file is locked, so the lock cannot be turned onto
    // a file elsewhere.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) return fail("cannot lock the data folder " + folder.string() + ": " + std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail("cannot lock the data folder " + folder.string() + ": " + path.string() + " is not a regular file");
    }
    if (!TryLock(fd)) {
        const int reason = errno;
        std::string message = reason == EAGAIN || reason == EACCES
                                  ? "the data folder " + folder.string() + " is in use by another copy of the game (" +
                                        HolderOf(fd) + "); close it first, or give this one its own --data-dir"
                                  : "cannot lock the data folder " + folder.string() + ": " + std::strerror(reason);
        ::close(fd);
        return fail(std::move(message));
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // The id is only for the message; a failure to write it does not weaken the lock.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    fd_ = fd;
    return true;
}

void DataFolderLock::Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace yc
