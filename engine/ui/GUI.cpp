#include "engine/ui/GUI.h"

#include <vector>

#include "engine/ui/UISystem.h"

namespace yc {
namespace {

// Two lists that swap roles each frame. Commands are overwritten in place, so once
// a pass as long as this one has been seen, recording allocates nothing (texts up
// to their longest length so far).
struct CommandList {
    std::vector<GUICommand> items;
    std::size_t count = 0;

    GUICommand& Next() {
        if (count == items.size()) items.emplace_back();
        return items[count++];
    }
    void Clear() {
        for (std::size_t i = 0; i < count; ++i) items[i].texture.reset();  // let sprites go
        count = 0;
    }
};

struct State {
    CommandList lists[2];
    int recording = 0;
    Color tint = Color::White();
};

State& TheState() {
    static State state;
    return state;
}

GUICommand& Record(GUICommand::Kind kind, const Rect& rect) {
    UISystem::Install();  // the hand-over happens in the UI system's input step
    State& s = TheState();
    GUICommand& c = s.lists[s.recording].Next();
    c.kind = kind;
    c.rect = rect;
    c.color = s.tint;
    return c;
}

}  // namespace

Color GUI::color() { return TheState().tint; }
void GUI::SetColor(Color tint) { TheState().tint = tint; }

void GUI::DrawTexture(const Rect& screenRect, const std::shared_ptr<const Sprite>& texture) {
    GUICommand& c = Record(GUICommand::Kind::Texture, screenRect);
    c.texture = texture;
    c.text.clear();
}

void GUI::Label(const Rect& screenRect, std::string_view text) {
    GUICommand& c = Record(GUICommand::Kind::Label, screenRect);
    c.texture.reset();
    c.text.assign(text);
    c.fontSize = kLabelFontSize;
    c.alignment = TextAnchor::UpperLeft;
}

std::span<const GUICommand> GUI::commands() {
    const State& s = TheState();
    const CommandList& shown = s.lists[1 - s.recording];
    return {shown.items.data(), shown.count};
}

void GUI::BeginFrame() {
    State& s = TheState();
    s.recording = 1 - s.recording;
    s.lists[s.recording].Clear();
    s.tint = Color::White();
}

void GUI::Reset() {
    State& s = TheState();
    s.lists[0].Clear();
    s.lists[1].Clear();
    s.tint = Color::White();
}

}  // namespace yc
