#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

namespace scene {

// Tells the player when progress is not being saved (read-only folder, full disk, refused
// browser storage): a small notice that stays up while the store is not saving and goes as soon
// as it saves again. When another game owns the progress the notice says that instead. Also shows,
// once per run, that a damaged save was set aside for a new game. Sits on an object of a screen
// that stays active while the screen is up; the two texts are children it shows and hides.
class SaveNotice : public engine::Component {
  public:
    static constexpr std::string_view kNotSavingText = "Progress is not being saved";
    static constexpr std::string_view kSetAsideText =
        "Your saved game could not be read; a copy was kept and a new game started";
    // Real seconds the set-aside message stays up.
    static constexpr float kSetAsideSeconds = 8.0f;

    engine::Ref<engine::SceneObject> notice;
    engine::Ref<engine::Label> noticeText;
    engine::Ref<engine::SceneObject> setAsideMessage;

    void onStart() override;
    void onFrame() override;

  private:
    void showNotice(bool saving);

    float messageLeft_ = 0.0f;
    bool shownSaving_ = true;
};

}  // namespace scene
