/*
 * Edits UTF-8 text at its end, one whole character at a time. Each frame while the field is
 * focused, the typed characters go through Append or Backspace, and an edit that took effect goes
 * through Changed, which updates the label and placeholder before calling listeners. The focus
 * flag gates typing and lets onEndEdit fire at most once per edit.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace yc {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Length in bytes of the UTF-8 sequence that starts with this byte (1 for stray bytes).
std::size_t SequenceLength(char lead) {
    const auto b = static_cast<unsigned char>(lead);
    if (b >= 0xF0 && b < 0xF8) return 4;
    // Bytes from 0xF8 up also reach this test and count as 1.
    if (b >= 0xE0) return b < 0xF0 ? 3 : 1;
    if (b >= 0xC0) return 2;
    return 1;
}

std::size_t CountCharacters(std::string_view s) {
    std::size_t n = 0;
    for (char c : s) n += IsContinuationByte(c) ? 0 : 1;
    return n;
}

// The first `limit` characters of s.
std::string_view FirstCharacters(std::string_view s, std::size_t limit) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (IsContinuationByte(s[i])) continue;
        // The cut falls where the first character past the limit begins, so no sequence is split:
        // limit 2 on "aéb" stops at byte 3 and keeps "aé".
        if (chars++ == limit) return s.substr(0, i);
    }
    return s;
}

}  // namespace

void InputField::SetText(std::string_view text) {
    const std::string before = text_;
    SetTextWithoutNotify(text);
    // Compared after the cut, so a text that differs only beyond the limit causes no event.
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    if (characterLimit > 0) text = FirstCharacters(text, static_cast<std::size_t>(characterLimit));
    text_.assign(text);
    ShowText();
}

void InputField::ActivateInputField() {
    if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the call, so a listener that ends the edit again returns at once.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnEnable() { ShowText(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    focused_ = false;  // a hidden field drops its edit quietly
}

void InputField::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // Focuses the field again even if it stayed selected after return ended the last edit.
    ActivateInputField();
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnUpdateSelected() {
    if (!focused_) return;
    const std::string_view typed = Input::inputString();
    for (std::size_t i = 0; i < typed.size();) {
        // A sequence cut short at the end of the input is taken as the bytes that remain.
        const std::size_t length = std::min(SequenceLength(typed[i]), typed.size() - i);
        const std::string_view character = typed.substr(i, length);
        i += length;
        const char c = character[0];
        if (c == '\b') {
            if (Backspace()) Changed();
        } else if (c == '\n' || c == '\r') {
            DeactivateInputField();
            // The rest of this frame's input is dropped once return ends the edit.
            return;
        } else if (length > 1 || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)) {
            if (Append(character)) Changed();
        }
    }
    if (Input::GetKeyDown("backspace") && Backspace()) Changed();
    if (Input::GetKeyDown("return") || Input::GetKeyDown("enter")) DeactivateInputField();
}

bool InputField::Append(std::string_view utf8Character) {
    if (characterLimit > 0 && CountCharacters(text_) >= static_cast<std::size_t>(characterLimit)) return false;
    text_.append(utf8Character);
    return true;
}

bool InputField::Backspace() {
    if (text_.empty()) return false;
    // Steps back over continuation bytes to the lead byte: in "aé" from byte 2 to byte 1, leaving
    // "a".
    std::size_t end = text_.size() - 1;
    while (end > 0 && IsContinuationByte(text_[end])) --end;
    text_.erase(end);
    return true;
}

void InputField::Changed() {
    ShowText();
    onValueChanged.Invoke(text_);
}

void InputField::ShowText() {
    if (Text* label = textComponent.Get()) label->text = text_;
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

}  // namespace yc
