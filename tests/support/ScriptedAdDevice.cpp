/*
 * Pins the network, memory size and memory file the ad layer reads, and later lifts the overrides.
 * All of it is static state, so a Use without its Restore carries over into whatever runs next.
 */
#include "tests/support/ScriptedAdDevice.h"

#include <fstream>

#include "engine/platform/Network.h"
#include "engine/platform/SystemInfo.h"
#include "engine/sdk/MobileAds.h"
#include "engine/sdk/PlacementAds.h"
#include "game/ads/AdsManager_AdmobMediation.h"

namespace yc::test {

void ScriptedAdDevice::Use(const std::filesystem::path& folder) {
    MobileAds::Reset();
    PlacementAds::Reset();
    Network::SetOverride(true);
    SystemInfo::SetSystemMemorySizeOverride(8000);
    AdsManager_AdmobMediation::memInfoFile = (folder / "meminfo").string();
    // At 1024 kB to the MB, 8192000 kB is the 8000 MB set above.
    std::ofstream(AdsManager_AdmobMediation::memInfoFile) << "MemTotal: 8192000 kB\nMemAvailable: 2048000 kB\n";
}

void ScriptedAdDevice::Restore() {
    MobileAds::Reset();
    PlacementAds::Reset();
    Network::SetOverride(std::nullopt);
    SystemInfo::SetSystemMemorySizeOverride(std::nullopt);
    AdsManager_AdmobMediation::memInfoFile = "/proc/meminfo";
}

}  // namespace yc::test
