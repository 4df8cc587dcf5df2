/*
 * Keeps the pointer, the keys and the typed text in one static state, written by the Feed methods
 * and read by the getters. Each frame starts with BeginFrame, which clears the edges, the text and
 * the withheld mark and does the same for the gamepad; events are fed after it. Withholding only
 * masks the getters, so feeding goes on underneath and held states stay right.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/input/Gamepad.h"

namespace yc {
namespace {

// The name is zero-filled and ends at its first zero, so a key name can have at most 15
// characters.
struct KeyState {
    std::array<char, 16> name{};
    bool held = false, down = false, up = false;
};

struct InputState {
    bool held = false, down = false, up = false;
    Vector3 position{0, 0, 0};
    std::array<KeyState, 64> keys{};
    std::size_t named = 0;  // keys[0..named) have names; a name once given stays
    std::string text;
    bool pointerUsed = false;  // the real pointer pressed, released or moved this frame
    bool pointerKnown = false;
    bool withheld = false;  // this frame's input is not the game's
};

InputState& State() {
    static InputState s;
    return s;
}

bool Same(const std::array<char, 16>& name, std::string_view key) {
    return key.size() < name.size() && std::string_view(name.data()) == key;
}

// Only the keys ever fed are looked through: the UI asks for a dozen keys every frame, mostly
// keys nobody pressed.
KeyState* FindKey(std::string_view key, bool create) {
    InputState& s = State();
    for (std::size_t i = 0; i < s.named; ++i)
        if (Same(s.keys[i].name, key)) return &s.keys[i];
    // Readers pass create as false, so asking about an unknown key uses up no slot. When feeding,
    // a name of 16 characters or more, or a new one once all 64 slots are taken, is refused.
    if (!create || key.empty() || key.size() >= 16 || s.named == s.keys.size()) return nullptr;
    KeyState& k = s.keys[s.named++];
    std::copy(key.begin(), key.end(), k.name.begin());
    return &k;
}

}  // namespace

// Only button 0 exists here. A press fed in a withheld frame shows up in the next frame as held,
// but its down edge is gone by then.
bool Input::GetMouseButtonDown(int button) { return button == 0 && !State().withheld && State().down; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && !State().withheld && State().up; }
bool Input::GetMouseButton(int button) { return button == 0 && !State().withheld && State().held; }
Vector3 Input::mousePosition() { return State().position; }

bool Input::GetKeyDown(std::string_view key) {
    const KeyState* k = State().withheld ? nullptr : FindKey(key, false);
    return k && k->down;
}
bool Input::GetKeyUp(std::string_view key) {
    const KeyState* k = State().withheld ? nullptr : FindKey(key, false);
    return k && k->up;
}
bool Input::GetKey(std::string_view key) {
    const KeyState* k = State().withheld ? nullptr : FindKey(key, false);
    return k && k->held;
}
std::string_view Input::inputString() { return State().withheld ? std::string_view{} : State().text; }

void Input::Withhold() { State().withheld = true; }
bool Input::withheld() { return State().withheld; }

void Input::BeginFrame() {
    InputState& s = State();
    s.withheld = false;
    s.down = s.up = false;
    for (std::size_t i = 0; i < s.named; ++i) s.keys[i].down = s.keys[i].up = false;
    s.text.clear();
    s.pointerUsed = false;
    Gamepad::BeginFrame();
}

void Input::FeedPointer(PointerEvent event, Vector2 screenPixels) {
    InputState& s = State();
    // The first report only says where the pointer is (a window opening under it), not that it moved.
    const bool moved = s.pointerKnown && (s.position.x != screenPixels.x || s.position.y != screenPixels.y);
    // moved has to be worked out before position is overwritten. A first Move to (100, 50) leaves
    // pointerUsed false; a second to (101, 50) sets it.
    if (event != PointerEvent::Move || moved) s.pointerUsed = true;
    s.pointerKnown = true;
    s.position = {screenPixels.x, screenPixels.y, 0};
    if (event == PointerEvent::Down && !s.held) {
        s.held = true;
        s.down = true;
    } else if (event == PointerEvent::Up && s.held) {
        s.held = false;
        s.up = true;
    }
}

void Input::FeedKey(std::string_view key, bool down) {
    KeyState* k = FindKey(key, true);
    if (!k) return;
    // Key repeat sends further downs while the key is held; they make no new edge.
    if (down && !k->held) k->down = true;
    if (!down && k->held) k->up = true;
    k->held = down;
}

void Input::FeedText(std::string_view utf8) { State().text.append(utf8); }

void Input::ConsumeKeyDown(std::string_view key) {
    // held stays true, so GetKey still reports the key, and a repeated down cannot bring the edge
    // back until the key is released.
    if (KeyState* k = FindKey(key, false)) k->down = false;
}

void Input::FeedVirtualPointer(PointerEvent event, Vector2 screenPixels) {
    // The earlier value is put back rather than cleared, so a real move fed before this in the
    // same frame still counts. Position and held state are shared with the real pointer.
    const bool used = State().pointerUsed;
    FeedPointer(event, screenPixels);
    State().pointerUsed = used;
}

bool Input::pointerUsedThisFrame() { return State().pointerUsed; }

void Input::Reset() {
    // Also forgets the key names, which frees all the slots.
    State() = InputState{};
    Gamepad::Reset();
}

}  // namespace yc
