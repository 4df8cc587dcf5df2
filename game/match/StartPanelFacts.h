#pragma once
// Writes a start panel's title and its line of facts (the level, its goal and arrows; a mode's time,
// lives or players) when the panel opens. The mode controller has read its level by then, so the
// panel shows the match that is about to start, not the scene's defaults.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace yc {

class Text;

class StartPanelFacts : public Behaviour {
public:
    Ref<Text> title;
    Ref<Text> facts;
    std::function<std::string()> titleText;  // null keeps the title the scene gave
    std::function<std::string()> factsText;

    void OnEnable() override;
};

}  // namespace yc
