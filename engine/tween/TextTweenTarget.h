#pragma once

#include <string_view>

#include "engine/core/Handle.h"

namespace engine {

// Something that shows a text a tween may rewrite (a UI label). The tween system keeps a raw
// pointer to it and touches it only while tweenTargetId() (read once, when the tween is made)
// is still alive; an id of none means the owner guarantees the target outlives the tween.
class TextTweenTarget {
  public:
    virtual ~TextTweenTarget() = default;

    virtual std::string_view tweenText() const = 0;
    // The view is only valid during the call: copy it. richText says whether the text should
    // be read as markup.
    virtual void setTweenText(std::string_view text, bool richText) = 0;
    virtual HandleId tweenTargetId() const = 0;
};

}  // namespace engine
