#include "engine/platform/FileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace yc {
namespace {

namespace fs = std::filesystem;

std::string Reason(int errorNumber) { return std::strerror(errorNumber); }

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Closes a descriptor on every exit path; Close() reports the error that close() itself can return
// (on some file systems a failed write only shows up there).
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Needs a valid descriptor. It is given up whatever close() returns, so the destructor cannot
    // close a number that has since been reused.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Loops because write() may take only part: if it accepts 4096 of 10000 bytes, the span moves on
// to the other 5904. On false, errno is still that of the failed write, for the caller's message.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// A bare name such as "save" has an empty parent, which open() would reject, so "." stands in.
fs::path FolderOf(const fs::path& path) {
    const fs::path parent = path.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

// A name no other writer in this or another process uses at the same time; O_EXCL settles the rest.
fs::path TemporaryNameFor(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    // For "data/save", process 123 and counter 0 this gives "data/.save.tmp-123-0". The target's
    // own folder is used because rename() cannot cross file systems.
    return FolderOf(path) / ("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                             std::to_string(counter.fetch_add(1)));
}

Result<> SyncFolder(const fs::path& folder) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) {
        return Fail("cannot open folder " + Quoted(folder) + " to sync it: " + Reason(errno));
    }
    // Some file systems cannot sync a directory at all; the rename is then as durable as they allow.
    if (::fsync(dir.get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        return Fail("cannot sync folder " + Quoted(folder) + ": " + Reason(errno));
    }
    return {};
}

}  // namespace

Result<> FileSystem::WriteFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
    if (path.filename().empty()) {
        return Fail("cannot write " + Quoted(path) + ": the path names no file");
    }
    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryNameFor(path);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        return Fail("cannot create a temporary file next to " + Quoted(path) + ": " + Reason(errno));
    }
    Descriptor file(fd);
    auto fail = [&](const std::string& what, int errorNumber) {
        ::unlink(temporary.c_str());
        return Fail(what + " " + Quoted(path) + ": " + Reason(errorNumber));
    };
    if (!WriteAll(file.get(), bytes)) return fail("cannot write", errno);
    if (::fsync(file.get()) != 0) return fail("cannot sync", errno);
    if (file.Close() != 0) return fail("cannot finish writing", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot replace", errno);
    return SyncFolder(FolderOf(path));
}

Result<> FileSystem::ReadFile(const fs::path& path, std::vector<std::uint8_t>& out, std::size_t maxBytes) {
    out.clear();
    // Non-blocking, so a pipe put where a file should be cannot hang the open; a regular file reads the
    // same either way.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.valid()) {
        return Fail("cannot open " + Quoted(path) + ": " + Reason(errno));
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        return Fail("cannot read " + Quoted(path) + ": " + Reason(errno));
    }
    // A directory, pipe or device would fail oddly or block; only plain files are data.
    if (!S_ISREG(info.st_mode)) {
        return Fail("cannot read " + Quoted(path) + ": it is not a regular file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return Fail("cannot read " + Quoted(path) + ": it holds " + std::to_string(info.st_size) +
                    " bytes, more than the " + std::to_string(maxBytes) + " allowed");
    }
    // The size is only a hint (the file may change while we read); the cap is what holds. The one
    // byte of room past the expected size is how a file that grew meanwhile shows itself.
    const std::size_t limit = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
    out.resize(std::min(static_cast<std::size_t>(info.st_size) + 1, limit));
    std::size_t filled = 0;
    for (;;) {
        if (filled == out.size()) {
            if (filled > maxBytes) {
                out.clear();
                return Fail("cannot read " + Quoted(path) + ": it grew past the " + std::to_string(maxBytes) +
                            " bytes allowed while being read");
            }
            out.resize(std::min(limit, std::max<std::size_t>(out.size() * 2, 4096)));
        }
        const ssize_t got = ::read(file.get(), out.data() + filled, out.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int reason = errno;
            out.clear();
            return Fail("cannot read " + Quoted(path) + ": " + Reason(reason));
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    out.resize(filled);
    return {};
}

Result<> FileSystem::WriteFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666));
    if (!file.valid()) {
        return Fail("cannot write " + Quoted(path) + ": " + Reason(errno));
    }
    if (!WriteAll(file.get(), bytes)) {
        return Fail("cannot write " + Quoted(path) + ": " + Reason(errno));
    }
    // A full disk may only show when the data reaches it.
    struct stat info {};
    if (::fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode) && ::fsync(file.get()) != 0) {
        return Fail("cannot write " + Quoted(path) + ": " + Reason(errno));
    }
    if (file.Close() != 0) {
        return Fail("cannot finish writing " + Quoted(path) + ": " + Reason(errno));
    }
    return {};
}

Result<> FileSystem::CanCreate(const fs::path& path) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666));
    if (!file.valid()) {
        return Fail("cannot write " + Quoted(path) + ": " + Reason(errno));
    }
    return {};
}

int FileSystem::RemoveStaleTemporaries(const fs::path& folder) {
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // ".<file>.tmp-<pid>-<n>", as TemporaryNameFor makes them.
        const auto mark = name.rfind(".tmp-");
        if (name.empty() || name[0] != '.' || mark == std::string::npos) continue;
        // Five is the length of ".tmp-": ".save.tmp-123-0" leaves "123-0", which splits at the
        // dash into 123 and 0.
        const std::string rest = name.substr(mark + 5);
        const auto dash = rest.find('-');
        if (dash == 0 || dash == std::string::npos) continue;
        const std::string pid = rest.substr(0, dash), counter = rest.substr(dash + 1);
        // Digits only, and at most nine of them in the process id, so stol cannot throw and the
        // result fits a 32-bit pid_t.
        if (counter.empty() || pid.find_first_not_of("0123456789") != std::string::npos ||
            counter.find_first_not_of("0123456789") != std::string::npos || pid.size() > 9) {
            continue;
        }
        // Signal 0 sends nothing and only tests for the process: ESRCH means there is none, EPERM
        // that it runs under another user. Our own files are skipped since another thread may be
        // writing them.
        const pid_t owner = static_cast<pid_t>(std::stol(pid));
        // A writer still alive may be about to rename its file; only a dead one's is left over for good.
        if (owner == ::getpid() || ::kill(owner, 0) == 0 || errno != ESRCH) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

Result<fs::path> FileSystem::KeepAside(const fs::path& path, int copiesKept) {
    const std::string prefix = path.filename().string() + ".corrupt-";
    std::vector<long> numbers;
    std::error_code ec;
    for (fs::directory_iterator it(FolderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        numbers.push_back(std::stol(digits));
    }
    std::sort(numbers.begin(), numbers.end());
    const long next = numbers.empty() ? 1 : numbers.back() + 1;
    fs::path target = path;
    target += ".corrupt-" + std::to_string(next);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        return Fail("cannot move " + Quoted(path) + " aside: " + Reason(errno));
    }
    // The oldest copies beyond the newest few go, so a file damaged at every start cannot fill the disk.
    const std::size_t older = static_cast<std::size_t>(std::max(0, copiesKept - 1));
    for (std::size_t i = 0; i + older < numbers.size(); ++i) {
        fs::path old = path;
        old += ".corrupt-" + std::to_string(numbers[i]);
        ::unlink(old.c_str());
    }
    return target;
}

bool FileSystem::IsRegularFile(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1;
}

// Looks at the link itself, so a link whose target is gone still counts as existing.
bool FileSystem::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

Result<> FileSystem::CreateDirectories(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) {
        return Fail("cannot create folder " + Quoted(path) + ": " + ec.message());
    }
    if (!fs::is_directory(path, ec)) {
        return Fail("cannot use " + Quoted(path) + " as a folder: something else is there");
    }
    return {};
}

}  // namespace yc
