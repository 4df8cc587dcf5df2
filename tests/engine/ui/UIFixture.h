#pragma once
// A scene with an event system and one canvas at the reference resolution, so one
// canvas unit is one screen pixel until a test changes the screen. Helpers place
// rectangles by their bottom-left corner and drive the pointer through real frames.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace yc::test {

class UIFixture : public EngineFixture {
protected:
    void BuildUI(const std::function<void(Scene&, GameObject& canvas)>& build) {
        BuildScene([&](Scene& s) {
            s.CreateGameObject("EventSystem").AddComponent<EventSystem>();
            GameObject& canvas = MakeCanvas(s, "Canvas", 0);
            canvasObject = &canvas;
            if (build) build(s, canvas);
        });
    }

    static GameObject& MakeCanvas(Scene& s, std::string name, int sortingOrder) {
        GameObject& go = s.CreateGameObject(std::move(name));
        go.AddComponent<RectTransform>();
        go.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return go;
    }

    // A rectangle pinned to the parent's bottom left at (x, y), w × h canvas units.
    static GameObject& MakeRect(GameObject& parent, std::string name, float x, float y, float w, float h) {
        GameObject& go = parent.scene().CreateGameObject(std::move(name));
        go.transform().SetParent(&parent.transform(), false);
        auto& rt = go.AddComponent<RectTransform>();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.pivot = {0, 0};
        rt.anchoredPosition = {x, y};
        rt.sizeDelta = {w, h};
        return go;
    }
    static Image& MakeImage(GameObject& parent, std::string name, float x, float y, float w, float h) {
        return MakeRect(parent, std::move(name), x, y, w, h).AddComponent<Image>();
    }

    void Down(Vector2 p) {
        StepFrame([p] { Input::FeedPointer(PointerEvent::Down, p); });
    }
    void Move(Vector2 p) {
        StepFrame([p] { Input::FeedPointer(PointerEvent::Move, p); });
    }
    void Up(Vector2 p) {
        StepFrame([p] { Input::FeedPointer(PointerEvent::Up, p); });
    }
    void Click(Vector2 p) {
        Down(p);
        Up(p);
    }
    void Type(std::string_view text) {
        StepFrame([text] { Input::FeedText(text); });
    }
    void Key(std::string_view key) {
        StepFrame([key] { Input::FeedKey(key, true); });
        StepFrame([key] { Input::FeedKey(key, false); });
    }

    EventSystem& events() { return *EventSystem::current(); }

    GameObject* canvasObject = nullptr;
};

}  // namespace yc::test
