#pragma once
// A fresh engine for every test: an empty world, clean input and clock, and the
// log captured instead of printed. Frames run through the real frame loop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/player/FrameLoop.h"

namespace yc::test {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Scene& BuildScene(const std::function<void(Scene&)>& builder, std::string name = "test", int buildIndex = 0);
    // Runs whole frames of frameSeconds of real time each; input is fed before each frame.
    void StepFrames(int frames, float frameSeconds = 1.0f / 60.0f);
    void StepFrame(const std::function<void()>& feedInput = {}, float frameSeconds = 1.0f / 60.0f);

    const std::vector<std::string>& logLines() const { return lines_; }
    int CountLog(std::string_view exact) const;
    bool LogContains(std::string_view fragment) const;
    void ClearLog() { lines_.clear(); }

    FrameLoop loop_;

private:
    static void ResetProcessState();

    std::vector<std::string> lines_;
};

}  // namespace yc::test
