#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/CopyMap.h"
#include "engine/core/Handle.h"
#include "engine/ui/Label.h"

// The floating "+" label of a money pop-up. The power movers copy the pop-up template and set
// money before the copy's first frame step; the text is written once and never changes.
class MoneyCanvas : public engine::Component {
  public:
    // Scene configuration (in the template): the label that shows the coins.
    engine::Ref<engine::Label> moneytxt;
    // Coins just paid; set by whoever creates the copy.
    int32_t money = 0;

    void onStart() override;
    // A copy's label is the copy's own, not the template's.
    void onCopied(const engine::CopyMap& map) override { map.remap(moneytxt); }
};
