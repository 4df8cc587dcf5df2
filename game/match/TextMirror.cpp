/*
 * Copies the source label's text onto its own; a null source changes nothing.
 */
#include "game/match/TextMirror.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace yc {

void TextMirror::Copy() {
    if (const Text* from = source.Get()) SetText(GetComponent<Text>(), from->text);
}

}  // namespace yc
