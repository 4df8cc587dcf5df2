#pragma once
// A script of timed input events, one a line, frame number first:
//   12 down 0.5 0.5     pointer pressed at a viewport position (0..1, origin bottom left)
//   13 move 0.6 0.4
//   20 up 0.6 0.4
//   30 key escape       a key pressed ... 31 keyup escape   ... released
//   # starts a comment
// Recording writes the same format, so a match can be replayed exactly.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace yc {

struct ScriptedEvent {
    enum class Kind { Down, Move, Up, Key, KeyUp };
    std::int64_t frame = 0;
    Kind kind = Kind::Move;
    Vector2 viewport{0, 0};
    std::string key;
};

class InputScript {
public:
    // Returns false with a message naming the line on a malformed script.
    bool Parse(const std::string& text, std::string& error);
    bool Load(const std::filesystem::path& file, std::string& error);
    void Add(const ScriptedEvent& event) { events_.push_back(event); }

    // Feeds every event of this frame to Input, in script order.
    void FeedFrame(std::int64_t frame);
    const std::vector<ScriptedEvent>& events() const { return events_; }
    std::string ToText() const;
    std::int64_t lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

private:
    std::vector<ScriptedEvent> events_;
    std::size_t next_ = 0;
};

}  // namespace yc
