/*
 * Finds a graphic's rectangle, adding one if it is missing, so even asking for the canvas can add
 * a component.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace yc {

RectTransform& Graphic::rectTransform() const {
    if (auto* rt = GetComponent<RectTransform>()) return *rt;
    return gameObject().AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const { return rectTransform().canvas(); }

void Graphic::Awake() { rectTransform(); }

}  // namespace yc
