#pragma once
// Shows what another label shows: one figure on two panels (the level's score on the success panel,
// which its controller writes, and on the fail panel). It copies only while it is shown.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace yc {

class Text;

class TextMirror : public Behaviour {
public:
    Ref<Text> source;

    void OnEnable() override { Copy(); }
    void LateUpdate() override { Copy(); }

private:
    void Copy();
};

}  // namespace yc
