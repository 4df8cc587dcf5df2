#pragma once
// A small looping animation that scenes put on UI objects and game code switches on
// and off by enabling the component: attention pulses on buttons, a highlighted
// column, a panel sliding in. It animates one property from a start value to an end
// value over duration seconds of game time (so it halts while the time scale is 0):
//  - Position: the anchored position of the object's RectTransform (canvas units),
//    or the Transform's local position on an object without one;
//  - Scale: the Transform's local scale;
//  - Color: the colour of targetGraphic (the object's own graphic when unset).
// Enabling restarts it from the start value after delay; disabling stops it and, with
// resetOnDisable, puts back the value the property had when it started.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace yc {

class Graphic;

class TweenAnimation : public Behaviour {
public:
    enum class Kind { Position, Scale, Color };
    enum class LoopMode { Once, Loop, PingPong };
    enum class Ease { Linear, InOutSine };

    Kind kind = Kind::Scale;
    Vector3 fromPosition{0, 0, 0};  // x, y used on rect transforms
    Vector3 toPosition{0, 0, 0};
    Vector3 fromScale{1, 1, 1};
    Vector3 toScale{1.1f, 1.1f, 1};
    yc::Color fromColor = yc::Color::White();
    yc::Color toColor = yc::Color::White();
    Ref<Graphic> targetGraphic;

    float duration = 1.0f;  // seconds of game time for one leg, start to end
    float delay = 0.0f;     // seconds of game time before the first leg
    LoopMode loop = LoopMode::PingPong;
    Ease ease = Ease::Linear;
    bool playOnEnable = true;
    bool resetOnDisable = true;

    // Starts again from the start value, after delay.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds of game time since it started playing, delay included.
    float elapsed() const { return elapsed_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Value {
        Vector3 vector{0, 0, 0};
        yc::Color color;
    };
    Value Read() const;
    void Write(const Value& v);
    void Apply(float t);
    float Progress() const;  // 0..1 along from → to, after loop and ease

    Value original_;
    bool hasOriginal_ = false;
    bool playing_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace yc
