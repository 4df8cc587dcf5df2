#pragma once
// A script of timed input events, one a line, frame number first:
//   size 1280x720       the window size it was recorded at (optional, before the events)
//   12 down 0.5 0.5     pointer pressed at a viewport position (0..1, origin bottom left)
//   13 move 0.6 0.4
//   20 up 0.6 0.4
//   30 key escape       a key pressed ... 31 keyup escape   ... released; the name is the rest of the
//                       line, as the window names keys ("left shift")
//   40 pad down a       a gamepad button pressed ... 52 pad up a   ... released (names as Gamepad.h has them)
//   41 pad axis rightx 0.5   a stick or trigger moved to a position
//   60 pad disconnect   the pad was pulled out (everything held lets go); "pad connect" when one arrives
//   # starts a comment
// Recording writes the same format with positions that read back to the same floats, so a match can be
// replayed exactly.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/input/Gamepad.h"

namespace yc {

struct ScriptedEvent {
    enum class Kind { Down, Move, Up, Key, KeyUp, Pad };
    std::int64_t frame = 0;
    Kind kind = Kind::Move;
    Vector2 viewport{0, 0};
    std::string key;
    GamepadEvent pad{};  // Pad
};

struct ScriptSize {
    int width = 0, height = 0;
};

class InputScript {
public:
    // A script is a few bytes a frame; one far larger than this is not a script.
    static constexpr std::size_t kMaxBytes = 16u << 20;

    // Fails with a message naming the line on a malformed script: an unknown event, a key the window
    // never reports, a position that is not a finite number.
    Result<> Parse(std::string_view text);
    // Reads a regular file of at most kMaxBytes and parses it.
    Result<> Load(const std::filesystem::path& file);
    // Writes `header` (comment lines), the size line when known, and the events.
    Result<> Save(const std::filesystem::path& file, std::string_view header) const;
    void Add(const ScriptedEvent& event) { events_.push_back(event); }

    // Feeds every event of this frame to Input, in script order.
    void FeedFrame(std::int64_t frame);
    const std::vector<ScriptedEvent>& events() const { return events_; }
    std::string ToText() const;
    std::int64_t lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

    // The window size the script was recorded at, when it says.
    const std::optional<ScriptSize>& size() const { return size_; }
    void SetSize(ScriptSize size) { size_ = size; }

private:
    std::vector<ScriptedEvent> events_;
    std::optional<ScriptSize> size_;
    std::size_t next_ = 0;
};

}  // namespace yc
