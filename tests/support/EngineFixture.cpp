#include "tests/support/EngineFixture.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Handheld.h"
#include "engine/platform/Screen.h"

namespace yc::test {

void EngineFixture::SetUp() {
    World::Get().Reset();
    Input::Reset();
    Handheld::Reset();
    Screen::SetSize(1280, 720);
    Random::InitState(1);
    Debug::SetEchoToStderr(false);
    Debug::SetListener([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
    ResetProcessState();
}

void EngineFixture::TearDown() {
    World::Get().Reset();
    Debug::SetListener({});
    Debug::Flush();
    Debug::SetEchoToStderr(true);
    ResetProcessState();
}

// What the program keeps for the whole process, back as a test process starts: headless, so an
// address is logged instead of handed to the desktop, the sound not held by a match left paused,
// and no clips logged from an earlier test.
void EngineFixture::ResetProcessState() {
    Application::SetHeadless(true);
    AudioListener::SetPause(false);
    AudioEngine::Get().SetPlayLogEnabled(false);
    AudioEngine::Get().ClearPlayLog();
}

Scene& EngineFixture::BuildScene(const std::function<void(Scene&)>& builder, std::string name, int buildIndex) {
    return World::Get().LoadSceneNow(std::move(name), buildIndex, builder);
}

void EngineFixture::StepFrames(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i) loop_.Step(frameSeconds, {}, {});
}

void EngineFixture::StepFrame(const std::function<void()>& feedInput, float frameSeconds) {
    loop_.Step(frameSeconds, feedInput, {});
}

// Counts whole-line matches, whereas LogContains accepts a part of a line.
int EngineFixture::CountLog(std::string_view exact) const {
    int n = 0;
    for (const auto& l : lines_) n += l == exact ? 1 : 0;
    return n;
}

bool EngineFixture::LogContains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace yc::test
