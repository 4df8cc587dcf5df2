/*
 * Speaks the focused widget and the titles of opening panels when the setting is on. Update
 * watches the panels for a change from closed to open and holds the title in pendingTitle_. A
 * focus change in the meantime takes the held title and speaks it with the widget as one line;
 * otherwise a later Update speaks it alone.
 */
#include "game/frontend/SpokenMenus.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/sdk/TextToSpeech.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/PrefKeys.h"

namespace yc {
namespace {

// Uses the widget's own text if that is a label, otherwise the text of the sibling just before it.
// A first child or a widget without a parent has no such sibling and gets an empty label.
std::string LabelOf(const Selectable& widget) {
    // A field's and a list's own texts are their value; their caption sits beside them.
    const bool ownTextIsLabel = !ComponentTypes::As<InputField>(&widget) && !ComponentTypes::As<Dropdown>(&widget);
    if (const Text* own = widget.GetComponentInChildren<Text>(); ownTextIsLabel && own && !own->text.empty())
        return own->text;
    const Transform& t = widget.transform();
    const Transform* parent = t.parent();
    const int index = t.GetSiblingIndex();
    if (!parent || index <= 0) return {};
    const Text* before = parent->children()[static_cast<std::size_t>(index - 1)]->gameObject().GetComponent<Text>();
    return before ? before->text : std::string();
}

// An empty label leaves no stray comma: "button" rather than ", button".
std::string Join(const std::string& label, const std::string& rest) {
    return label.empty() ? rest : label + ", " + rest;
}

}  // namespace

bool SpokenMenus::enabled() { return PlayerPrefs::GetInt(PrefKeys::kSpokenMenus, 0) == 1; }

std::string SpokenMenus::Describe(const Selectable& widget) {
    const std::string label = LabelOf(widget);
    if (const auto* slider = ComponentTypes::As<Slider>(&widget)) {
        // Rounded to the nearest whole percent: 0.666 is spoken as 67.
        const int percent = static_cast<int>(std::lround(slider->normalizedValue() * 100.0f));
        return Join(label, "slider, " + std::to_string(percent) + " percent");
    }
    if (const auto* toggle = ComponentTypes::As<Toggle>(&widget))
        return Join(label, std::string("switch, ") + (toggle->isOn() ? "on" : "off"));
    if (const auto* list = ComponentTypes::As<Dropdown>(&widget)) {
        const Text* shown = list->captionText.Get();
        return Join(label, "drop-down" + (shown && !shown->text.empty() ? ", " + shown->text : std::string()));
    }
    if (const auto* field = ComponentTypes::As<InputField>(&widget))
        return Join(label, "text field" + (field->text().empty() ? std::string() : ", " + field->text()));
    // Any other selectable is called a button, so a new widget kind needs its own case above.
    return Join(label, "button");
}

void SpokenMenus::OnEnable() { FocusNavigator::focusChanged().Subscribe(this, &SpokenMenus::OnFocusChanged); }

void SpokenMenus::OnDisable() { FocusNavigator::focusChanged().Unsubscribe(this, &SpokenMenus::OnFocusChanged); }

void SpokenMenus::Update() {
    // New entries start as closed, so a panel already open at the first Update counts as just
    // opened.
    if (wasOpen_.size() != panels.size()) wasOpen_.resize(panels.size(), false);
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const GameObject* panel = panels[i].panel.Get();
        const bool open = panel && panel->activeInHierarchy();
        const Text* title = panels[i].title.Get();
        // The setting is read only when a panel opens: the store is not asked every frame.
        if (open && !wasOpen_[i] && title && !title->text.empty() && enabled()) {
            pendingTitle_ = title->text;
            // Opened in frame 100, the title waits for a focus change and is spoken alone from
            // frame 101 on.
            pendingFrame_ = Time::frameCount();
        }
        // Recorded even with the setting off, so turning it on doesn't announce a panel that is
        // already open.
        wasOpen_[i] = open;
    }
    // No focus followed the title into the panel: the title alone.
    if (!pendingTitle_.empty() && Time::frameCount() > pendingFrame_) {
        Say(pendingTitle_);
        pendingTitle_.clear();
    }
}

void SpokenMenus::OnFocusChanged(Selectable& widget) {
    if (!enabled()) return;
    std::string text = Describe(widget);
    if (!pendingTitle_.empty()) {
        text = pendingTitle_ + ". " + text;
        // Cleared so that Update doesn't speak the title a second time.
        pendingTitle_.clear();
    }
    Say(text);
}

void SpokenMenus::Say(const std::string& text) { TextToSpeech::Get().Speak(text, TextToSpeech::Voice{}); }

}  // namespace yc
