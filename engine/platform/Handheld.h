#pragma once
// Device vibration. The desktop has no motor: a vibration is a short camera
// shake that the window player draws, and a log line; a gamepad in use also rumbles.

namespace yc {

class Handheld {
public:
    static void Vibrate();
    static int vibrationCount();
    // Seconds of shake left; the renderer offsets the camera while it is above 0.
    static float shakeSecondsLeft();
    static void Update(float unscaledDeltaSeconds);
    static void Reset();
};

}  // namespace yc
