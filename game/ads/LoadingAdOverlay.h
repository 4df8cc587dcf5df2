#pragma once
// What the two count-down overlays share: the count-down in real time, the once-a-second poll
// and the screen itself (the message, a ring that empties as the seconds run out, a spinner).
// The interstitial and rewarded overlays add what they ask for and how they decide.
//
// `everySecond` is the last whole second at which the overlay polled. Each overlay chooses
// whether enabling resets it; the interstitial one does not, so after a run that counted down
// to the end a later enabling polls no more and decides only when its time is up.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace yc {

class GameObject;
class Image;
class Text;

class LoadingAdOverlay : public Behaviour {
public:
    static constexpr const char* kApology = "Sorry ! AD Not Available. Try Again !";

    Ref<Text> txt;            // the message line
    Ref<GameObject> spinner;  // a ring of dots, one lit at a time, going round while it waits
    std::vector<Ref<Image>> spinnerDots;
    Ref<Image> countRing;  // a radial fill: the part of the wait still to go
    // The overlay's graphics that catch presses (the dim, the card): nothing behind gets one.
    std::vector<Ref<Image>> pressCatchers;
    float remainingTime;     // s of real time left
    int everySecond;         // last whole second polled
    bool isAdShown = false;  // the decision step has run for this enabling

protected:
    explicit LoadingAdOverlay(float seconds)
        : remainingTime(seconds), everySecond(static_cast<int>(seconds)), seconds_(seconds) {}
    // Starts a count-down of the overlay's length with `message` on screen.
    void BeginCountDown(const char* message);
    // One frame of the count-down; runs the decision step when the time is up, or when a poll
    // (the first frame, then once a second) finds an ad.
    void CountDown(const char* message);
    // The apology on screen: the waiting signs go.
    void ShowApology();
    // Runs DecisionStep once per enabling.
    void Decide();

    virtual bool AdReady() const = 0;
    virtual void DecisionStep() = 0;

private:
    void ShowWaiting(bool waiting);
    void TurnSpinner();
    float seconds_;
};

}  // namespace yc
