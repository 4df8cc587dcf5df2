// A stand-in for the game's multi-key changes, for the crash test to kill: it holds the data folder as
// the game does and, as fast as it can, makes purchases (the price paid and the item owned, in one store
// batch) and saves the record (the save file, written whole), until it is killed. With "shop" after the
// folder it buys bow 2 through the shop itself, again and again: given its price, then bought.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/DurableWriter.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/data/DataFileSerializer.h"
#include "game/data/PrefKeys.h"
#include "game/data/ShopScript.h"

namespace {

// The shop's own purchase, on a shop that is not on any screen: the price back, the bow not owned
// (one change), then Purchase_Bow2.
[[noreturn]] void BuyThroughTheShop() {
    yc::ShopScript& shop = yc::World::Get().activeScene().CreateGameObject("Shop").AddComponent<yc::ShopScript>();
    const int price = yc::ShopScript::PriceOf(yc::ShopScript::Kind::Bow, 2);
    for (;;) {
        {
            yc::PlayerPrefs::Batch refund;
            yc::PlayerPrefs::SetInt(yc::PrefKeys::kTotalCoins, price);
            yc::PlayerPrefs::SetInt("Bow2", 0);
        }
        shop.Purchase_Bow2();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool shop = argc == 3 && std::string_view(argv[2]) == "shop";
    if (argc != 2 && !shop) {
        std::fprintf(stderr, "usage: yewcrest_crash_writer DATA_DIR [shop]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    yc::Debug::SetEchoToStderr(false);
    yc::DataFolderLock lock;
    if (const yc::Result<> locked = lock.Acquire(folder); !locked) {
        std::fprintf(stderr, "%s\n", locked.Error().c_str());
        return 1;
    }
    yc::FileSystem::RemoveStaleTemporaries(folder);
    if (const auto opened = yc::PlayerPrefs::Open(folder / "settings.db"); !opened) {
        std::fprintf(stderr, "%s\n", opened.Error().c_str());
        return 1;
    }
    if (shop) BuyThroughTheShop();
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
        // Saved as the game saves: on the writer thread, behind the batch just made.
        yc::DurableWriter::Shared().Post(
            [record = yc::DataFileSerializer::Serialize(yc::DataFile{.bs_arcade = n + 1}), &folder] {
                const yc::Result<> saved = yc::FileSystem::WriteFileAtomically(folder / "gameData.dat", record);
                if (saved) return;
                std::fprintf(stderr, "%s\n", saved.Error().c_str());
                std::_Exit(1);
            });
    }
}
