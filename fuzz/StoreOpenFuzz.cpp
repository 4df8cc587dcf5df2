// The settings store's open path on an arbitrary file at settings.db: it must open it, move it aside or
// carry on in memory, never crash, and always end with a store that takes and keeps a value.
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
    std::string error;
    const bool open = yc::PlayerPrefs::Open(file, &error);
    (void)yc::PlayerPrefs::GetInt("TotalCoins", 0);
    (void)yc::PlayerPrefs::GetString("PlayerName", "");
    yc::PlayerPrefs::SetInt("TotalCoins", 1234);
    if (yc::PlayerPrefs::GetInt("TotalCoins", 0) != 1234) std::abort();
    yc::PlayerPrefs::Close();
    if (open) {
        // What an opened store took, it keeps.
        if (!yc::PlayerPrefs::Open(file, &error) || yc::PlayerPrefs::GetInt("TotalCoins", 0) != 1234) std::abort();
        yc::PlayerPrefs::Close();
    }
    return 0;
}
