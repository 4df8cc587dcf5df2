/*
 * Takes the keys and the pointer away from the game while an ad of either network covers it.
 * Install puts one static system into the world; its OnInput asks both ad layers whether an ad is
 * up, turns Escape into a click on the close button, and then withholds the input.
 */
#include "engine/sdk/FullScreenAdInput.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/sdk/HouseAdLayer.h"
#include "engine/sdk/PlacementAdScreen.h"
#include "engine/ui/EventSystem.h"

namespace yc {

void FullScreenAdInput::Install() {
    static FullScreenAdInput system;
    World& world = World::Get();
    // Unregistering first keeps a repeated Install from registering the same object twice.
    world.UnregisterSystem(&system);
    world.RegisterSystem(&system);
}

bool FullScreenAdInput::AdOnScreen() {
    const HouseAdLayer* first = HouseAdLayer::Existing();
    const PlacementAdScreen* second = PlacementAdScreen::Existing();
    return (first && first->presented()) || (second && second->showing());
}

void FullScreenAdInput::TakeSelection() {
    if (EventSystem* events = EventSystem::current(); events && events->currentSelectedGameObject())
        events->SetSelectedGameObject(nullptr);
}

void FullScreenAdInput::OnInput() {
    if (!AdOnScreen()) return;
    if (Input::GetKeyDown("escape")) {
        // The ad on top closes, as its close button would; the second network's lies above.
        PlacementAdScreen* second = PlacementAdScreen::Existing();
        if (!(second && second->ClickClose()))
            if (HouseAdLayer* first = HouseAdLayer::Existing()) first->ClickClose();
    }
    // Also reached in the frame where Escape closed the ad, so the game does not see that key
    // press.
    Input::Withhold();
}

}  // namespace yc
