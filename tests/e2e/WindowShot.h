#pragma once
// Draws the current scene in a real window for a few frames, as the game does, and loads the
// last frame's picture: the screenshot tests' one way to take a picture.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/player/WindowPlayer.h"
#include "engine/render/Bitmap.h"
#include "tests/e2e/KeepGlDriverMapped.h"

namespace yc::e2e {

// Pins the GL driver's libraries once a context exists, so a sanitizer build's leak report can name them.
class PinDriver : public Behaviour {
public:
    void Update() override {
        static bool pinned = false;
        if (!pinned) KeepGlDriverMapped();
        pinned = true;
    }
};

inline std::optional<Bitmap> WindowShot(const std::string& file, int width, int height, int frames = 3) {
    World::Get().activeScene().CreateGameObject("PinDriver").AddComponent<PinDriver>();
    WindowPlayerSettings settings;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    settings.screenshotFile = file;
    settings.screenshotFrame = frames;
    if (WindowPlayer(settings).Run() != 0) {
        ADD_FAILURE() << "the window could not show " << file;
        return std::nullopt;
    }
    Result<Bitmap> picture = Bitmap::LoadPng(file);
    if (!picture) {
        ADD_FAILURE() << picture.Error();
        return std::nullopt;
    }
    return std::move(*picture);
}

}  // namespace yc::e2e
