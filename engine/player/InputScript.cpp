/*
 * Turns a text script of timed input into a list of events, plays that list into Input and Gamepad
 * frame by frame, and writes it out as text again. Parse() reads line by line through Words and
 * the Parse helpers, then sorts by frame, which FeedFrame() relies on as it moves one cursor,
 * next_, forward through the list. ToText() and AppendPad() write the grammar that ParseEvent()
 * and ParsePad() read, so a change to one side needs the same change on the other.
 */
#include "engine/player/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Screen.h"
#include "engine/player/SdlKeyNames.h"

namespace yc {
namespace {

// The line's words, split at spaces and tabs; the text viewed stays alive in the caller.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}
    // Cuts the next word off the front of rest_. At the end of the line it returns false and
    // leaves `word` as it was, so callers that ignore the result see their own initial value.
    bool Next(std::string_view& word) {
        const auto start = rest_.find_first_not_of(" \t\r");
        if (start == std::string_view::npos) return false;
        rest_.remove_prefix(start);
        // The last word has no blank after it, so npos is cut down to the length of what is left.
        const auto end = std::min(rest_.find_first_of(" \t\r"), rest_.size());
        word = rest_.substr(0, end);
        rest_.remove_prefix(end);
        return true;
    }
    // Everything left, without the spaces around it.
    std::string_view Rest() const {
        const auto start = rest_.find_first_not_of(" \t\r");
        if (start == std::string_view::npos) return {};
        const auto end = rest_.find_last_not_of(" \t\r");
        return rest_.substr(start, end - start + 1);
    }

private:
    std::string_view rest_;
};

// The whole text must be the number: "12x", an empty word and a leading '+' are refused.
template <class T>
bool ToNumber(std::string_view text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// "1280x720" splits at the first 'x' into 1280 and 720; "1280x720x2" fails because "720x2" is not
// a whole number. Both sides must lie in 1 to 16384.
bool ParseSize(std::string_view text, ScriptSize& size) {
    const auto x = text.find('x');
    return x != std::string_view::npos && ToNumber(text.substr(0, x), size.width) &&
           ToNumber(text.substr(x + 1), size.height) && size.width > 0 && size.height > 0 && size.width <= 16384 &&
           size.height <= 16384;
}

// from_chars also accepts "inf" and "nan", hence the finite check. The range is not limited here,
// so a pointer position may lie outside 0 to 1.
bool ParseCoordinate(Words& words, float& value) {
    std::string_view word;
    return words.Next(word) && ToNumber(word, value) && std::isfinite(value);
}

// Reads what follows the word "pad". With nothing after it, `what` stays empty and falls through
// to the last error.
Result<> ParsePad(Words& words, ScriptedEvent& e) {
    e.kind = ScriptedEvent::Kind::Pad;
    std::string_view what, name;
    words.Next(what);
    GamepadEvent& pad = e.pad;
    if (what == "connect" || what == "disconnect") {
        pad.kind = what == "connect" ? GamepadEvent::Kind::Connected : GamepadEvent::Kind::Disconnected;
    } else if (what == "down" || what == "up") {
        pad.kind = what == "down" ? GamepadEvent::Kind::ButtonDown : GamepadEvent::Kind::ButtonUp;
        const auto button = words.Next(name) ? Gamepad::ButtonFromName(name) : std::nullopt;
        if (!button)
            return Fail(
                "expected a pad button after 'pad " + std::string(what) +
                "' (a, b, x, y, back, guide, start, leftstick, rightstick, leftshoulder, rightshoulder, dpup, " +
                "dpdown, dpleft, dpright)");
        pad.button = *button;
    } else if (what == "axis") {
        pad.kind = GamepadEvent::Kind::Axis;
        const auto axis = words.Next(name) ? Gamepad::AxisFromName(name) : std::nullopt;
        // ParseCoordinate() has to come first: it sets the value and rejects NaN, which would pass
        // both range comparisons.
        if (!axis || !ParseCoordinate(words, pad.value) || pad.value < -1.0f || pad.value > 1.0f)
            return Fail("expected 'pad axis NAME VALUE' with a value from -1 to 1 (leftx, lefty, rightx, righty, " +
                        std::string("lefttrigger, righttrigger)"));
        pad.axis = *axis;
    } else {
        return Fail("expected down, up, axis, connect or disconnect after 'pad'");
    }
    // Reached by every accepted form, so "pad connect 1" is refused here and not silently
    // shortened.
    if (const std::string_view extra = words.Rest(); !extra.empty())
        return Fail("unexpected '" + std::string(extra) + "'");
    return {};
}

// Parses one line with its comment already cut off: a frame number from 0 up, a verb and the
// verb's own arguments. Errors carry no line number, as Parse() puts it in front.
Result<> ParseEvent(std::string_view line, ScriptedEvent& e) {
    Words words(line);
    std::string_view frame, verb;
    if (!words.Next(frame) || !ToNumber(frame, e.frame) || e.frame < 0 || !words.Next(verb))
        return Fail("expected a frame number and an event");
    if (verb == "down" || verb == "move" || verb == "up") {
        e.kind = verb == "down" ? ScriptedEvent::Kind::Down
                 : verb == "up" ? ScriptedEvent::Kind::Up
                                : ScriptedEvent::Kind::Move;
        if (!ParseCoordinate(words, e.viewport.x) || !ParseCoordinate(words, e.viewport.y))
            return Fail("expected two viewport coordinates after '" + std::string(verb) + "'");
        if (const std::string_view extra = words.Rest(); !extra.empty())
            return Fail("unexpected '" + std::string(extra) + "'");
        return {};
    }
    if (verb == "key" || verb == "keyup") {
        e.kind = verb == "key" ? ScriptedEvent::Kind::Key : ScriptedEvent::Kind::KeyUp;
        // The rest of the line is the name, since names such as "left shift" contain a space.
        // Trailing words therefore become part of the name and fail the lookup below.
        e.key = words.Rest();
        if (e.key.empty()) return Fail("expected a key name after '" + std::string(verb) + "'");
        if (!SdlKeyNames::IsKnown(e.key))
            return Fail("unknown key '" + e.key +
                        "' (letters, digits, escape, space, return, backspace, tab, delete, " +
                        "home, end, left, right, up, down, left shift, right shift, left ctrl, right ctrl)");
        return {};
    }
    if (verb == "pad") return ParsePad(words, e);
    return Fail("unknown event '" + std::string(verb) + "' (down, move, up, key, keyup or pad)");
}

void AppendFloat(std::string& out, float value) {
    // The shortest text that reads back to the same float, so a replay is the same match bit for bit.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc() ? end : buffer);
}

void AppendPad(std::string& out, const GamepadEvent& pad) {
    switch (pad.kind) {
        case GamepadEvent::Kind::ButtonDown:
            out += " pad down ";
            out += Gamepad::Name(pad.button);
            return;
        case GamepadEvent::Kind::ButtonUp:
            out += " pad up ";
            out += Gamepad::Name(pad.button);
            return;
        case GamepadEvent::Kind::Axis:
            out += " pad axis ";
            out += Gamepad::Name(pad.axis);
            out += ' ';
            AppendFloat(out, pad.value);
            return;
        case GamepadEvent::Kind::Connected:
            out += " pad connect";
            return;
        case GamepadEvent::Kind::Disconnected:
            out += " pad disconnect";
            return;
    }
}

}  // namespace

// Replaces whatever was loaded and rewinds playback. It stops at the first bad line, and the
// events read before that line then remain in the list, unsorted.
Result<> InputScript::Parse(std::string_view text) {
    events_.clear();
    size_.reset();
    next_ = 0;
    int number = 0;
    while (!text.empty()) {
        const auto newline = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, newline);
        // Skips the newline too; the clamp covers a last line that has none, where newline + 1
        // would pass the end.
        text.remove_prefix(std::min(newline + 1, text.size()));
        ++number;
        // A '#' starts a comment anywhere in a line, so "10 key a # jump" reads as "10 key a".
        // Such lines still count towards the number in error messages.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        Words words(line);
        std::string_view first;
        if (!words.Next(first)) continue;
        // May stand on any line, and the last one wins.
        if (first == "size") {
            ScriptSize size;
            std::string_view value;
            if (!words.Next(value) || !ParseSize(value, size) || !words.Rest().empty())
                return Fail("input script line " + std::to_string(number) + ": expected 'size WIDTHxHEIGHT'");
            size_ = size;
            continue;
        }
        ScriptedEvent e;
        if (const Result<> parsed = ParseEvent(line, e); !parsed)
            return Fail("input script line " + std::to_string(number) + ": " + parsed.Error());
        events_.push_back(std::move(e));
    }
    // Lines may come in any frame order. The sort must be stable so that events of the same frame,
    // such as a down and then an up, keep the order they were written in.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    return {};
}

// A file that cannot be read leaves the events already loaded untouched, because Parse() has not
// run yet.
Result<> InputScript::Load(const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes;
    if (const Result<> read = FileSystem::ReadFile(file, bytes, kMaxBytes); !read)
        return Fail("input script: " + read.Error());
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The header is written as given, so its lines must be comments or valid script lines for Load()
// to accept the file.
Result<> InputScript::Save(const std::filesystem::path& file, std::string_view header) const {
    std::string text(header);
    // Without this newline the first script line would join the header's last line, and be lost if
    // that is a comment.
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += ToText();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const Result<> written = FileSystem::WriteFile(file, std::span(bytes, text.size()));
    if (!written) return Fail("cannot write the recording: " + written.Error());
    return {};
}

// Expects frame numbers that never go down until the next Parse(). Events of a skipped frame are
// dropped, not fed late: with events at 5, 5 and 9, frame 5 feeds two, and frame 10 passes over
// the third.
void InputScript::FeedFrame(std::int64_t frame) {
    while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
    for (; next_ < events_.size() && events_[next_].frame == frame; ++next_) {
        const ScriptedEvent& e = events_[next_];
        // Scaled at the moment of feeding, so x 0.5 lands on pixel 640 of a 1280 wide screen and
        // follows a later change of size.
        const Vector2 pixels{e.viewport.x * static_cast<float>(Screen::width()),
                             e.viewport.y * static_cast<float>(Screen::height())};
        switch (e.kind) {
            case ScriptedEvent::Kind::Down:
                Input::FeedPointer(PointerEvent::Down, pixels);
                break;
            case ScriptedEvent::Kind::Move:
                Input::FeedPointer(PointerEvent::Move, pixels);
                break;
            case ScriptedEvent::Kind::Up:
                Input::FeedPointer(PointerEvent::Up, pixels);
                break;
            case ScriptedEvent::Kind::Key:
                Input::FeedKey(e.key, true);
                break;
            case ScriptedEvent::Kind::KeyUp:
                Input::FeedKey(e.key, false);
                break;
            case ScriptedEvent::Kind::Pad:
                Gamepad::Feed(e.pad);
                break;
        }
    }
}

// Writes one line per event in list order, such as "12 down 0.5 0.25", with the size line first if
// there is one. Comments from a parsed script are not kept.
std::string InputScript::ToText() const {
    std::string out;
    if (size_) out += "size " + std::to_string(size_->width) + "x" + std::to_string(size_->height) + "\n";
    for (const ScriptedEvent& e : events_) {
        out += std::to_string(e.frame);
        // The verb brings its own spaces, which separate it from the frame number and the first
        // coordinate.
        const auto position = [&](const char* verb) {
            out += verb;
            AppendFloat(out, e.viewport.x);
            out += ' ';
            AppendFloat(out, e.viewport.y);
        };
        switch (e.kind) {
            case ScriptedEvent::Kind::Down:
                position(" down ");
                break;
            case ScriptedEvent::Kind::Move:
                position(" move ");
                break;
            case ScriptedEvent::Kind::Up:
                position(" up ");
                break;
            case ScriptedEvent::Kind::Key:
                out += " key " + e.key;
                break;
            case ScriptedEvent::Kind::KeyUp:
                out += " keyup " + e.key;
                break;
            case ScriptedEvent::Kind::Pad:
                AppendPad(out, e.pad);
                break;
        }
        out += '\n';
    }
    return out;
}

}  // namespace yc
