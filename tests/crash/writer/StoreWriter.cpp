// A stand-in for the game's multi-key changes, for the crash test to kill: it holds the data folder as
// the game does and, as fast as it can, makes purchases (the price paid and the item owned, in one store
// batch) and saves the record (the save file, written whole), until it is killed.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/data/DataFileSerializer.h"
#include "game/data/PrefKeys.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: yewcrest_crash_writer DATA_DIR\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    yc::Debug::SetEchoToStderr(false);
    yc::DataFolderLock lock;
    std::string error;
    if (!lock.Acquire(folder, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    yc::FileSystem::RemoveStaleTemporaries(folder);
    if (!yc::PlayerPrefs::Open(folder / "settings.db", &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::string_view coins = yc::PrefKeys::kTotalCoins;
    for (int n = yc::PlayerPrefs::GetInt("Purchases");; ++n) {
        {
            // Coins go up by 100 with every item, so the store is whole exactly when
            // coins = 100 x items.
            yc::PlayerPrefs::Batch purchase;
            yc::PlayerPrefs::SetInt(coins, yc::PlayerPrefs::GetInt(coins) + 100);
            yc::PlayerPrefs::SetInt("Item" + std::to_string(n), 1);
            yc::PlayerPrefs::SetInt("Purchases", n + 1);
        }
        const auto record = yc::DataFileSerializer::Serialize(yc::DataFile{.bs_arcade = n + 1});
        if (!yc::FileSystem::WriteFileAtomically(folder / "gameData.dat", record, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
}
