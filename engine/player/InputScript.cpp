#include "engine/player/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace yc {

static bool ParseLine(const std::string& line, ScriptedEvent& e, std::string& why) {
    std::istringstream in(line);
    std::string verb;
    if (!(in >> e.frame >> verb) || e.frame < 0) {
        why = "expected a frame number and an event";
        return false;
    }
    if (verb == "down" || verb == "move" || verb == "up") {
        e.kind = verb == "down" ? ScriptedEvent::Kind::Down
                 : verb == "up" ? ScriptedEvent::Kind::Up
                                : ScriptedEvent::Kind::Move;
        if (!(in >> e.viewport.x >> e.viewport.y)) {
            why = "expected two viewport coordinates after '" + verb + "'";
            return false;
        }
    } else if (verb == "key" || verb == "keyup") {
        e.kind = verb == "key" ? ScriptedEvent::Kind::Key : ScriptedEvent::Kind::KeyUp;
        if (!(in >> e.key)) {
            why = "expected a key name after '" + verb + "'";
            return false;
        }
    } else {
        why = "unknown event '" + verb + "' (down, move, up, key or keyup)";
        return false;
    }
    std::string extra;
    if (in >> extra) {
        why = "unexpected '" + extra + "'";
        return false;
    }
    return true;
}

bool InputScript::Parse(const std::string& text, std::string& error) {
    events_.clear();
    next_ = 0;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        ScriptedEvent e;
        std::string why;
        if (!ParseLine(line, e, why)) {
            error = "input script line " + std::to_string(number) + ": " + why;
            return false;
        }
        events_.push_back(e);
    }
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read input script " + file.string();
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), error);
}

void InputScript::FeedFrame(std::int64_t frame) {
    while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
    for (; next_ < events_.size() && events_[next_].frame == frame; ++next_) {
        const ScriptedEvent& e = events_[next_];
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
        }
    }
}

std::string InputScript::ToText() const {
    std::ostringstream out;
    for (const ScriptedEvent& e : events_) {
        out << e.frame << ' ';
        switch (e.kind) {
            case ScriptedEvent::Kind::Down:
                out << "down " << e.viewport.x << ' ' << e.viewport.y;
                break;
            case ScriptedEvent::Kind::Move:
                out << "move " << e.viewport.x << ' ' << e.viewport.y;
                break;
            case ScriptedEvent::Kind::Up:
                out << "up " << e.viewport.x << ' ' << e.viewport.y;
                break;
            case ScriptedEvent::Kind::Key:
                out << "key " << e.key;
                break;
            case ScriptedEvent::Kind::KeyUp:
                out << "keyup " << e.key;
                break;
        }
        out << '\n';
    }
    return out.str();
}

}  // namespace yc
