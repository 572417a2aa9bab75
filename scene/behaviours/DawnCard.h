#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

namespace scene {

// Ends a night that left the town unfinished with a short card at sunrise: what was lit
// tonight and how far the town is ("3 / 5 lit, 2 to go"), what carries over to the next night
// (lit sockets and plugged battery cables stay), and what the next night needs ("buy Battery
// Lv 2 for a longer cable" when tonight's cable fell short, else what speeds the walk).
// Without it dawn cuts to day mid-carry with no word of what was done.
class DawnCard : public engine::Component {
  public:
    static inline engine::Ref<DawnCard> Instance;
    static constexpr const char* kCarriesOver = "Lit houses stay lit; the next night goes on";

    engine::Ref<engine::SceneObject> card;
    engine::Ref<engine::Label> litLine;
    engine::Ref<engine::Label> carryLine;
    engine::Ref<engine::Label> needLine;
    // Real seconds the card stays.
    float seconds = 5.0f;

    void onCreate() override;
    void onDestroy() override;
    void onFrame() override;

    bool shown() const;
    const std::string& litText() const { return lit_; }
    const std::string& needText() const { return need_; }

  private:
    void show(int litTonight, int lit, int sockets);

    int wasNight_ = -1;
    int litAtDusk_ = 0;
    float left_ = 0.0f;
    std::string lit_;
    std::string need_;
};

}  // namespace scene
