/*
 * Derives the Play page address and the rating id from the application's identifier at
 * construction, then uses them for the share intent and the rating link.
 */
#include "game/frontend/ShareMyApp.h"

#include "engine/platform/Application.h"
#include "engine/platform/ShareChooser.h"
#include "engine/platform/Url.h"

namespace yc {

// The two are separate copies: changing rateId later does not alter the address in body.
ShareMyApp::ShareMyApp()
    : body(Url::Build("https://play.google.com", "/store/apps/details", {{"id", Application::identifier()}})),
      rateId(Application::identifier()) {}

void ShareMyApp::OnAndroidTextSharingClick() { StartCoroutine(ShareAndroidText()); }

Coroutine ShareMyApp::ShareAndroidText() {
    // The subject and body are read after this wait.
    co_await EndOfFrame();
    ShareIntent intent;
    intent.setAction(ShareIntent::ACTION_SEND);
    intent.setType("text/plain");
    intent.putExtra(ShareIntent::EXTRA_SUBJECT, subject);
    intent.putExtra(ShareIntent::EXTRA_TEXT, body);
    ShareChooser::startActivity(ShareChooser::createChooser(intent, "Share Via"));
}

void ShareMyApp::RateUs() { Application::OpenURL(Url::Build("market://details", "", {{"id", rateId}})); }

}  // namespace yc
