#pragma once
// A short appearance for a HUD word or badge: it shows at once at full size, so it reads from its
// first frame, holds, then fades out and hides. An optional part of it (pictures only) pops in from
// startScale as it appears. Text is never scaled here: a label drawn at a new size every frame would
// have its glyphs made again at each size, so words keep their size and only fade.
// A word's glyphs are made the first time it is drawn, so when its HUD first shows, a flash draws
// itself once at an alpha too small to see and then hides: the first miss of a match allocates
// nothing. Runs in game time, so a paused match holds it where it is.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace yc {

class Graphic;
class Transform;

class FeedbackFlash : public Behaviour {
public:
    Ref<Transform> popPart;     // grows from startScale to full size; pictures only
    float startScale = 0.7f;    // of full size, on the first frame shown
    float growSeconds = 0.12f;  // game seconds
    float holdSeconds = 1.1f;   // game seconds at full strength
    float fadeSeconds = 0.3f;   // game seconds to nothing

    // Shows the object from the start of the flash, even while one is running.
    void Play();
    // Hides it at once.
    void Stop();
    bool IsPlaying() const { return playing_; }
    float TotalSeconds() const { return growSeconds + holdSeconds + fadeSeconds; }
    // How strongly it shows now, 1 until the fade, then down to 0.
    float Strength() const;

    // Finds the graphics it fades: those on its object and below, with the alpha the scene gave them.
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Apply();
    void SetStrength(float strength);

    static constexpr float kUnseenStrength = 0.001f;  // drawn, but below one step of an 8-bit colour

    std::vector<Ref<Graphic>> graphics_;
    std::vector<float> alphas_;
    float ageSeconds_ = 0;
    bool playing_ = false;
    int warmUpdates_ = -1;  // updates since the unseen drawing began; -1 when not warming
};

}  // namespace yc
