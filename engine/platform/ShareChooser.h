#pragma once
// The system's share sheet. On Android the bridge hands the chooser to the current activity; on the
// desktop a "Share Via" dialog appears over the active scene with the subject and the text, and its
// "Copy" choice puts the text on the clipboard ("Cancel" closes it). Only plain-text send intents are
// offered; anything else is refused with a log line.
#include <string>
#include <string_view>

#include "engine/platform/ShareIntent.h"

namespace yc {

class ShareChooser {
public:
    struct Chooser {
        ShareIntent intent;
        std::string title;
    };
    static Chooser createChooser(const ShareIntent& intent, std::string_view title);
    // Shows the chooser; a second request while one is open replaces it.
    static void startActivity(const Chooser& chooser);

    // The dialog's root object name, and its two choices' names, for tests and scripts.
    static constexpr const char* kObjectName = "ShareChooser";
    static constexpr int kSortingOrder = 29000;  // above the game's canvases, below open drop-down lists
};

}  // namespace yc
