// The settings store's open path on an arbitrary file at settings.db: in a folder it may write, it must
// open the file for writing or move it aside and start a new one, never crash, and end with a store
// that writes a value to its file and keeps it. A store left in memory, or one whose write fails, is a
// fault the target reports by crashing.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
    // Memory-backed when the machine has it: the store syncs every write.
    static const fs::path folder = [] {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path f = base / ("yewcrest-fuzz-store-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    yc::Debug::SetEchoToStderr(false);
    Folder();  // made first, so it is still there when the clean-up below runs at exit
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(Folder(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path folder = Folder();
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    const fs::path file = folder / "settings.db";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!yc::PlayerPrefs::Open(file)) std::abort();
    (void)yc::PlayerPrefs::GetInt("TotalCoins", 0);
    (void)yc::PlayerPrefs::GetString("PlayerName", "");
    yc::PlayerPrefs::SetInt("TotalCoins", 1234);
    if (yc::PlayerPrefs::GetInt("TotalCoins", 0) != 1234 || !yc::PlayerPrefs::LastError().empty()) std::abort();
    yc::PlayerPrefs::Close();
    // What the store took, it keeps, and the file it kept it in opens for writing as it stands.
    const auto reopened = yc::PlayerPrefs::Open(file);
    if (!reopened || !reopened->empty() || yc::PlayerPrefs::GetInt("TotalCoins", 0) != 1234) std::abort();
    yc::PlayerPrefs::SetInt("unlocklevel", 2);
    if (!yc::PlayerPrefs::LastError().empty()) std::abort();
    yc::PlayerPrefs::Close();
    return 0;
}
