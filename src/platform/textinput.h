// What the system's keyboard types into: the game's text fields, seen from the platform. The
// stage implements it, so that a platform piece (the browser page's keyboard) reaches the fields
// without knowing the toolkit.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace versario {

// A text field's box, in content units.
struct FieldBox {
    float x = 0, y = 0, w = 0, h = 0;
};

class TextInputTarget {
public:
    virtual ~TextInputTarget() = default;
    // Typed text for the focused field.
    virtual void textInput(std::string_view text) = 0;
    // An input method's composition in progress (empty when it ends).
    virtual void textEditing(std::string_view composing) = 0;
    virtual void backspace() = 0;
    // Enter, or the keyboard closed: the focused field lets go.
    virtual void submitText() = 0;
    // Ends a batch of input events (what they removed is destroyed now).
    virtual void flush() = 0;
    // The seen part of every text field that takes touches now.
    virtual std::vector<FieldBox> textFieldBoxes() = 0;
    // The focused field's box, and its text ("" when none has the focus).
    virtual std::optional<FieldBox> focusedTextFieldBox() = 0;
    virtual std::string focusedFieldText() = 0;

protected:
    TextInputTarget() = default;
    TextInputTarget(const TextInputTarget&) = default;
    TextInputTarget& operator=(const TextInputTarget&) = default;
};

}  // namespace versario
