#pragma once
// The main ad manager as the shipped game builds it, headless, against the scripted ad network:
// its own settings store and data folder, the network reachable, a memory file whose available
// figure the test sets, and the network's answers after 0.1 s of the game's real time.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/ads/AdsManager_AdmobMediation.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace yc::test {

class AdsFixture : public EngineFixture {
protected:
    using Manager = AdsManager_AdmobMediation;
    using Configure = std::function<void(Manager&)>;

    void SetUp() override;
    void TearDown() override;

    // Builds the first scene with the manager (shipped values, then `configure`) and runs until
    // the network has started, or 2 s when it cannot.
    Manager& Start(const Configure& configure = {});
    // A later run of the game on the same installation: a fresh world, network and manager.
    Manager& Restart(const Configure& configure = {});
    Manager& ads() { return *manager.Get(); }

    // Applies "key=value,..." to the networks' settings ("second." items to the second network).
    void Network(const char* settings);
    void SetMemoryKb(long kb);
    void SetMemoryMb(long mb) { SetMemoryKb(mb * 1024); }
    void Seconds(float seconds) { StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Steps frames until `done` holds or `maxSeconds` passed; true when it held.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds = 10.0f);
    // "MemoryInfo" events sent so far, and the label of the last one.
    int MemoryEvents() const;
    std::string LastMemoryLabel() const;
    // Lines "Admob Log :" + text written so far.
    int AdmobLog(std::string_view text) const { return CountLog("Admob Log :" + std::string(text)); }
    bool LoadingShown();

    TempDir dir{"ads"};
    Ref<Manager> manager;

private:
    float dpi_ = 96;
};

}  // namespace yc::test
