/*
 * Keeps the fill fraction in 0..1; NaN fails the comparison and becomes 0.
 */
#include "engine/ui/Image.h"

namespace yc {

void Image::SetFillAmount(float amount) { fillAmount_ = amount >= 0.0f ? Mathf::Clamp01(amount) : 0.0f; }

}  // namespace yc
