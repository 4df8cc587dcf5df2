#pragma once
// Whole-file reads and crash-safe whole-file writes for the data folder (save file, logs, screenshots).
// Every call reports a failure of the outside world by returning a failed Result whose message names
// the path and the reason.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace yc {

class FileSystem {
public:
    // Replaces `path` with `bytes` so that a crash or power cut at any moment leaves either the old
    // file or the new one, never a mix: the bytes go to a temporary file in the same folder, which is
    // synced, renamed over the target, and the folder is synced so the rename itself is durable.
    // On failure the target is untouched and the temporary file is removed, except when only the
    // last step, syncing the folder, fails: the new file is then in place but a power cut could still
    // undo the rename, and that is reported as a failure too.
    static Result<> WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

    // Reads a whole regular file into `out` (replacing its content). A file larger than `maxBytes`
    // is refused rather than read, so a stray huge file cannot exhaust memory; a pipe, device or folder
    // is refused without blocking.
    static Result<> ReadFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out, std::size_t maxBytes);

    // Writes `bytes` to `path` in place (for files the player names, such as a recording, which may be
    // a device); the data is synced to a regular file, so a full disk is reported, not hidden.
    static Result<> WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    // Succeeds when `path` can be opened for writing (creating it, leaving what it holds), so a run that
    // must write it at the end can refuse to start rather than lose its work.
    static Result<> CanCreate(const std::filesystem::path& path);

    // Removes the temporary files of WriteFileAtomically left in `folder` by processes that died while
    // writing; returns how many. Files of live processes are left alone.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);

    // Renames a damaged `path` to "<path>.corrupt-<n>" (n one above the newest such copy) so the player's
    // data is kept for a look or a repair, and removes the oldest copies beyond `copiesKept`. The value
    // is where the file went.
    static Result<std::filesystem::path> KeepAside(const std::filesystem::path& path, int copiesKept);

    // True when `path` itself (not what a link there points to) is a plain file of its own: a file with
    // a second hard link is also a file somewhere else, so it is not the data folder's to read or keep.
    [[nodiscard]] static bool IsRegularFile(const std::filesystem::path& path);

    // True when something exists at `path`; an unreadable parent counts as "does not exist".
    [[nodiscard]] static bool Exists(const std::filesystem::path& path);

    // Creates `path` and its missing parents; succeeds when it is a directory afterwards.
    static Result<> CreateDirectories(const std::filesystem::path& path);
};

}  // namespace yc
