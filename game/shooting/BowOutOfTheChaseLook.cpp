/*
 * Switches the bow's renderers off while a first-person shot is out and on again afterwards.
 * LateUpdate acts only when the wanted state changes: on hiding it fills the list through Collect,
 * on showing it goes through that same list to undo it.
 */
#include "game/shooting/BowOutOfTheChaseLook.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/match/GameController.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Shooter.h"

namespace yc {

// Room for every model's riser and limbs, so no shot grows the list in play.
void BowOutOfTheChaseLook::Awake() { hiddenLooks_.reserve(64); }

void BowOutOfTheChaseLook::LateUpdate() {
    const Shooter* s = shooter.Get();
    const GameController* match = GameController::data.Get();
    const bool chasing = s && match && match->fpvMode && s->isArrowShooted;
    if (chasing == hidden_) return;
    hidden_ = chasing;
    if (hidden_) {
        hiddenLooks_.clear();  // keeps its storage from shot to shot
        Collect(transform());
        if (s->BowString) hiddenLooks_.emplace_back(s->BowString.Get());
    }
    for (const Ref<Behaviour>& look : hiddenLooks_)
        if (Behaviour* b = look.Get()) b->SetEnabled(!hidden_);
}

void BowOutOfTheChaseLook::Collect(const Transform& under) {
    for (Transform* child : under.children()) {
        // Skips the arrow's children too, since the walk does not go below it.
        if (child->gameObject().GetComponent<Arrow>()) continue;
        // A renderer that is already off is not listed, or showing the bow would switch it on.
        if (MeshRenderer* look = child->gameObject().GetComponent<MeshRenderer>(); look && look->enabled())
            hiddenLooks_.emplace_back(look);
        Collect(*child);
    }
}

}  // namespace yc
