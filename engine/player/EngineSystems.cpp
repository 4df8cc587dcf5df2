#include "engine/player/EngineSystems.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/sdk/MobileAds.h"
#include "engine/sdk/TextToSpeech.h"
#include "engine/ui/EventSystem.h"

namespace yc {
namespace {

// Audio and speech advance in real time, once a frame after LateUpdate.
class FrameServices final : public EngineSystem {
public:
    void OnFrameEnd() override {
        TextToSpeech::Get().Update();
        AudioEngine::Get().Update(Time::unscaledDeltaTime());
    }
};

FrameServices& Services() {
    static FrameServices services;
    return services;
}

}  // namespace

void EngineSystems::Install(bool headless) {
    AudioEngine::SetMessageSink([](std::string_view m) { Debug::LogWarning(m); });
    TextToSpeech::SetMessageSink([](std::string_view m) { Debug::LogWarning(m); });
    // The sound device opens while the window, the renderer and the first scene are built; the frame
    // that finds it open moves the sounds over to it.
    if (headless)
        AudioEngine::Init(AudioBackendKind::Null);
    else
        AudioEngine::InitInBackground(AudioBackendKind::Auto);
    TextToSpeech::Init();
    PhysicsSystem::Install();
    EventSystem::Install();
    AnimationSystem::Install();
    World::Get().RegisterSystem(&Services());
}

void EngineSystems::Uninstall() {
    World::Get().UnregisterSystem(&Services());
    MobileAds::Reset();  // ends the ad network's thread before the engine goes away
    TextToSpeech::Shutdown();
    AudioEngine::Shutdown();
}

}  // namespace yc
