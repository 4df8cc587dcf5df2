/*
 * Fills the two labels when enabled; an unset label or function is skipped.
 */
#include "game/match/StartPanelFacts.h"

#include "engine/ui/Text.h"

namespace yc {

void StartPanelFacts::OnEnable() {
    if (Text* t = title.Get(); t && titleText) t->text = titleText();
    if (Text* t = facts.Get(); t && factsText) t->text = factsText();
}

}  // namespace yc
