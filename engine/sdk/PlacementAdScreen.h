#pragma once
// Draws the second network's full-screen ads: a teal backdrop with a white card, the network's
// badge, a bar that fills while the ad runs and a skip or close button, on a canvas of its own
// above every game canvas. It looks nothing like the first network's dark cover, on purpose.
// While an ad is up the app is in the background as the game sees it. Headless, an ad closes by
// itself when its length is up.
//
// Main thread only. Made on first use; a world reset takes it down with the scenes.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace yc {

class Button;
class Canvas;
class GameObject;
class Image;
class Text;

class PlacementAdScreen final : public Behaviour {
public:
    static PlacementAdScreen& Get();
    static PlacementAdScreen* Existing();

    // Called once when the ad goes: true when it ran to its end.
    using Ended = std::function<void(bool watchedToEnd)>;
    bool showing() const { return static_cast<bool>(ended_); }
    void Present(bool rewarded, float lengthSeconds, Ended ended);
    // The skip or close button; false when no ad is up.
    bool ClickClose();
    float secondsLeft() const { return secondsLeft_; }

    void Update() override;
    void OnDestroy() override;

private:
    void Make();
    void End();
    void ShowProgress();

    Ref<Canvas> canvas_;
    Ref<Image> bar_;
    Ref<Text> headline_;
    Ref<Text> note_;
    Ref<Text> closeLabel_;
    Ended ended_;
    bool rewarded_ = false;
    float lengthSeconds_ = 0;
    float secondsLeft_ = 0;
    int creative_ = 0;
};

}  // namespace yc
