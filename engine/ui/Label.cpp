#include "engine/ui/Label.h"

namespace engine {

Label::Label(std::string_view text) {
    raycastTarget = false;
    text_.reserve(kTextReserve);
    text_.assign(text);
}

void Label::setText(std::string_view text) {
    if (text_ == text) {
        return;
    }
    // A copied label's buffer has only the size of its text; give it the reserve again once.
    if (text_.capacity() < kTextReserve) {
        text_.reserve(kTextReserve);
    }
    text_.assign(text);
    dirty_ = true;
    ++revision_;
}

void Label::setTweenText(std::string_view text, bool rich) {
    richText = rich;
    setText(text);
}

}  // namespace engine
