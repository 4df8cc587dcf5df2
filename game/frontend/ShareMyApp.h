#pragma once
// Sharing the game and rating it, from the menu. Sharing builds a plain-text send intent with a subject
// and a text and asks the system to show its chooser titled "Share Via"; on the desktop that chooser is
// our own, whose "Copy" puts the text on the clipboard.
#include <string>

#include "engine/core/Behaviour.h"

namespace yc {

class ShareMyApp : public Behaviour {
public:
    ShareMyApp();

    std::string subject = "Yewcrest - Shooter Game";
    // The game's page on the Google Play web store.
    std::string body;
    // The store app's id in the rating link.
    std::string rateId;

    void OnAndroidTextSharingClick();
    void OniOSTextSharingClick() {}
    void RateUs();

private:
    Coroutine ShareAndroidText();
};

}  // namespace yc
