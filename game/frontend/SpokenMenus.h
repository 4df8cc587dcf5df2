#pragma once
// Spoken menus, for players who cannot read the screen well: while the "SpokenMenus" setting is 1, the
// widget the keys or the pad focus is said through the game's speech with its label and kind ("Time
// Attack, button", "Music, slider, 80 percent"), and a listed panel says its title when it opens. A
// title and the first focus in the panel are said together, so the one does not cut the other off.
//
// A widget's label is the first text under it, or else the text laid out just before it in its parent
// (a slider's caption on its left).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace yc {

class GameObject;
class Selectable;
class Text;

class SpokenMenus : public Behaviour {
public:
    struct Panel {
        Ref<GameObject> panel;
        Ref<Text> title;  // read when the panel opens: a level's start panel names its level
    };
    // The panels that say their title when they open; the scene builder lists them.
    std::vector<Panel> panels;

    // What is said for a widget: "label, kind" and its state where it has one.
    static std::string Describe(const Selectable& widget);
    static bool enabled();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnFocusChanged(Selectable& widget);
    void Say(const std::string& text);

    std::vector<bool> wasOpen_;
    std::string pendingTitle_;  // a panel opened this frame; said with the focus that follows
    std::int64_t pendingFrame_ = 0;
};

}  // namespace yc
