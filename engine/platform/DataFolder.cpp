/*
 * Chooses the data folder from the command line, the environment or the account entry, stopping at
 * the first usable source. Resolve only works out a path; Ensure creates it and must succeed
 * before anything is written there.
 */
#include "engine/platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/platform/FileSystem.h"

namespace yc {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

std::optional<std::string> HomeFolder() {
    if (auto home = Env("HOME")) return home;
    // sysconf gives -1 when the system names no limit, hence the fallback size.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry still yields 0 but leaves found null. The strings point into buffer,
    // so pw_dir is copied out before returning.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir) {
        return std::string(found->pw_dir);
    }
    return std::nullopt;
}

// If the working folder cannot be read, the path stays relative but is still normalized. From
// /home/u, "a/../b" becomes /home/u/b.
fs::path Absolute(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return (ec ? path : absolute).lexically_normal();
}

}  // namespace

fs::path DataFolder::Resolve(std::optional<std::string> cliDir) {
    if (cliDir && !cliDir->empty()) return Absolute(*cliDir);
    if (auto dir = Env("YEWCREST_DATA_DIR")) return Absolute(*dir);
    if (auto xdg = Env("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) {
        return Absolute(fs::path(*xdg) / "yewcrest");
    }
    if (auto home = HomeFolder()) return Absolute(fs::path(*home) / ".local" / "share" / "yewcrest");
    // No home at all (a bare service account): the working folder is the one place left we can name.
    return Absolute("yewcrest-data");
}

Result<> DataFolder::Ensure(const fs::path& folder) { return FileSystem::CreateDirectories(folder); }

}  // namespace yc
