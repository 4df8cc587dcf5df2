#pragma once
// The place native ads will take when the game shows any; it has no fields and does nothing.
#include "engine/core/Behaviour.h"

namespace yc {

class NativeAdFetcher : public Behaviour {};

}  // namespace yc
