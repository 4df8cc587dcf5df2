#pragma once
// A single line of typed text. Pressing the field focuses it; while focused it takes
// the text typed each frame (Input::inputString()), backspace removes the last
// character and return ends the edit. Losing the selection ends the edit too.
// The text is plain data: it is stored and shown as typed, never interpreted.
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace yc {

class Graphic;
class Text;

class InputField : public Selectable {
public:
    // Most characters (not bytes) the text may hold; 0 for no limit.
    int characterLimit = 0;
    Ref<Text> textComponent;   // shows the text
    Ref<Graphic> placeholder;  // enabled while the text is empty
    UIEvent<const std::string&> onValueChanged;
    // Called with the text when an edit ends: return pressed, or the field deselected.
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to characterLimit; calls onValueChanged when the text changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit and calls onEndEdit, if the field was focused.
    void DeactivateInputField();

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected() override;
    // Return or A on the focused field starts an edit again.
    void OnSubmit() override { ActivateInputField(); }

private:
    bool Append(std::string_view utf8Character);
    bool Backspace();
    void Changed();
    void ShowText();

    std::string text_;
    bool focused_ = false;
};

}  // namespace yc
