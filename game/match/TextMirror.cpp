#include "game/match/TextMirror.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace yc {

void TextMirror::Copy() {
    const Text* from = source.Get();
    Text* to = GetComponent<Text>();
    if (from && to && to->text != from->text) to->text = from->text;
}

}  // namespace yc
