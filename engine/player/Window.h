#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, its input as plain events, and
// screenshots. SDL and GL stay in Window.cpp; this header names neither.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/input/Gamepad.h"
#include "engine/render/Bitmap.h"

namespace yc {

enum class WindowEventType : std::uint8_t {
    PointerDown,  // the left mouse button or the first touch finger went down
    PointerMove,  // the mouse moved (pressed or not), or the first finger moved
    PointerUp,
    KeyDown,  // key holds the engine's key name; repeat is set for a held key's repeats
    KeyUp,
    TextInput,  // text holds typed UTF-8 text, for input fields
    FocusLost,
    FocusGained,
    Minimised,
    Restored,
    Resized,         // width and height hold the new size in pixels
    CloseRequested,  // the close button, or the system asking the program to quit
    DisplayLost,     // the connection to the display broke; nothing more can be shown
    // F11 or Alt+Return, the desktop's keys for fullscreen; the keys themselves are not reported.
    ToggleFullscreen,
    Gamepad,  // pad holds a controller's button, axis, arrival or departure
};

enum class PointerSource : std::uint8_t { Mouse, Touch };

struct WindowEvent {
    WindowEventType type = WindowEventType::PointerMove;
    PointerSource source = PointerSource::Mouse;
    // Pixels from the window's top-left corner, y down; framebuffer pixels, also on high-density screens.
    Vector2 position{0.0f};
    // Lower case: letters and digits as themselves, and "escape", "space", "return", "backspace", "tab",
    // "delete", "home", "end", "left", "right", "up", "down", "left shift", "right shift", "left ctrl",
    // "right ctrl". Points at static storage. Keys without a name are not reported.
    std::string_view key{};
    bool repeat = false;
    std::string text{};
    int width = 0, height = 0;
    GamepadEvent pad{};
};

struct WindowSettings {
    std::string title = "Yewcrest";
    int width = 1280, height = 720;  // initial size in screen units (pixels, unless the desktop is scaled)
    bool resizable = true;
    bool fullscreen = false;  // start covering the desktop; leaving it gives the window width x height
    bool vsync = true;
};

class Window {
public:
    // Opens the window and makes its GL context current on this thread. Fails, with the reason, when there is
    // no display or no GL 3.3 core context can be made (the program should then exit with status 1).
    static Result<std::unique_ptr<Window>> Open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The events since the last call, oldest first. The list is reused: it is valid until the next call.
    // When focus is lost with the pointer held, a PointerUp is added so no drag is left hanging.
    const std::vector<WindowEvent>& PollEvents();
    // Shows the frame drawn since the last Swap (waits for the display when vsync is on).
    void Swap();
    // True once the display connection has broken; PollEvents then gives a DisplayLost event (the loss found
    // while reading events is in the same list), and only that one after.
    bool IsDisplayLost() const;
    // Looks at the connection without waiting; false when the display is gone. Call it just before drawing
    // and swapping: over a dead connection the GL driver must not be called at all.
    bool CheckDisplay();

    // The drawable's size in pixels: what is drawn and what a screenshot holds.
    int WidthPx() const;
    int HeightPx() const;
    // The window's size in screen units, as the desktop and --size count it; on a scaled (high-density)
    // display a unit is more than one pixel.
    int Width() const;
    int Height() const;

    // Fullscreen desktop mode: the window covers its display at the display's own resolution. False,
    // with the reason logged, when the window system refuses.
    bool SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    // The back buffer as drawn so far, top row first, alpha forced opaque. Call it before Swap.
    Bitmap ReadPixels() const;
    Result<> SaveScreenshotPng(const std::string& path) const;

    // Input fields call these while they have the keyboard, so TextInput events arrive.
    void StartTextInput();
    void StopTextInput();
    void SetTitle(const std::string& title);

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    void Translate(const void* sdlEvent);
    bool IsFullscreenKey(const void* sdlKeyEvent);
    void PushPointer(WindowEventType type, PointerSource source, Vector2 position);

    std::unique_ptr<Impl> impl_;
    std::vector<WindowEvent> events_;
};

}  // namespace yc
