#pragma once
// The main ad manager's way back from the network's thread, shared by its section files: the
// network's callbacks change nothing themselves and hand their work to the main thread. For the
// manager's own files only.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/sdk/FullScreenAd.h"
#include "engine/sdk/MainThreadExecutor.h"
#include "game/ads/AdsManager_AdmobMediation.h"

namespace yc::admob {

using Manager = AdsManager_AdmobMediation;

// Runs `work` on the manager on the main thread, if the manager still exists then. Callable
// from any thread: it touches nothing but the queue.
inline void HandOffTo(Ref<Manager> self, std::function<void(Manager&)> work) {
    MainThreadExecutor::ExecuteInUpdate([self, work = std::move(work)] {
        if (Manager* m = self.Get()) work(*m);
    });
}

// ShowDebugLog for callbacks on the network's thread: the switch is read on the main thread.
inline void PostLog(Ref<Manager> self, std::string msg) {
    HandOffTo(self, [msg = std::move(msg)](Manager& m) {
        if (m.isDebugLog) Debug::Log("Admob Log :" + msg);
    });
}

// Clears a slot only if it still holds the ad that raised the event: with the hand-off, a newer
// ad may have taken the slot in between.
inline void DropIfSame(std::shared_ptr<FullScreenAd>& slot, const std::shared_ptr<FullScreenAd>& ad) {
    if (slot && slot == ad) slot.reset();
}

}  // namespace yc::admob
