#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

class Battery;
class Holder;
namespace engine {
class Collider;
}
class HolderPump;
class Transformer;
class WireHandle;

namespace scene {

class LevelGoal;
class WalkGrid;

// Shows a night player the way: the next target of the night's cabling is marked in the
// world by a pulsing ring and beam, a trail of glowing dots on the ground leads there from
// the character around everything solid (a straight line to a socket behind a house pins a
// walker against its wall), and while the target is off screen an arrow at the screen's edge
// points to it. The next target is a charged battery that still holds its cable when the hand
// is empty and the transformer is not fed yet, the transformer while carrying a battery cable
// or while it has outputs to hand out, and, while carrying an output cable, the open socket
// the shortest walk from the transformer within the cable's reach. A socket once chosen stays
// the target until it is lit or the cable is gone: a mark that flips between two equally near
// sockets leaves a walker turning on the spot. It also keeps the night's counters on screen:
// "lit 3 / 5" (ticking with a pop when a socket lights) and the night-left bar, and shows
// short notices (an empty battery) for a few seconds.
//
// What it shows is also what a page, a test or a cautious scripted player reads: the target
// only when it is on screen, otherwise the arrow's heading.
class NightGuide : public engine::Component {
  public:
    enum class Target { None, Battery, Transformer, Socket };

    static inline engine::Ref<NightGuide> Instance;
    // Trail dots: how many at most, and how far apart along the walk (tenths of a unit).
    static constexpr size_t kTrailDots = 32;
    static constexpr int32_t kTrailSpacing = 15;
    // Said at nightfall when no battery has a cable to give and nothing is plugged in yet.
    static constexpr const char* kNoChargeMessage = "No battery charged: panels charge them by day";

    engine::Ref<engine::SceneObject> player;
    engine::Ref<WireHandle> hand;
    engine::Ref<Transformer> transformer;
    // The world marker, moved onto the target; its ring child pulses.
    engine::Ref<engine::SceneObject> beacon;
    engine::Ref<engine::Transform> ring;
    // The trail's dots on the ground, kTrailDots of them, hidden beyond the trail's length.
    std::vector<engine::Ref<engine::SceneObject>> trailDots;
    // The edge arrow and its sprites by heading (GuideArt::arrows).
    engine::Ref<engine::RectTransform> arrow;
    engine::Ref<engine::Image> arrowImage;
    std::vector<std::shared_ptr<engine::Texture>> arrowSprites;
    // The night's counters: the lit count and the night-left bar.
    engine::Ref<engine::SceneObject> nightHud;
    engine::Ref<engine::Label> counter;
    engine::Ref<engine::RectTransform> counterRect;
    engine::Ref<engine::Image> nightLeft;
    // The notice: an icon and a short text.
    engine::Ref<engine::SceneObject> notice;
    engine::Ref<engine::Label> noticeText;
    // Screen fraction kept clear at each side before the arrow takes over (the counters at
    // the top, the screen's rims).
    float screenMargin = 0.06f;
    float topClear = 0.2f;
    // Seconds a notice stays.
    float noticeSeconds = 2.5f;

    NightGuide();
    ~NightGuide() override;

    void onCreate() override;
    void onLateFrame() override;
    void onDestroy() override;

    // Takes the sockets as they are now without a tick: restored progress is no news.
    void resync() { lit_ = -1; }
    // A short message with the notice's icon, e.g. "Battery empty".
    void showNotice(std::string_view text);

    Target target() const { return target_; }
    // The target's ground point, known to the guide; what the player sees is below.
    engine::Vector3 targetPosition() const { return targetAt_; }
    // The target is marked on screen (the ring is in view).
    bool targetOnScreen() const { return target_ != Target::None && onScreen_; }
    // The arrow is shown, pointing along this screen direction (unit, y up).
    bool arrowShown() const { return arrowShown_; }
    engine::Vector2 arrowDirection() const { return arrowDirection_; }
    int litCount() const { return std::max(lit_, 0); }
    // How often the counter has ticked up since the scene started.
    int ticks() const { return ticks_; }
    int socketCount() const { return sockets_; }
    bool noticeShown() const;
    // How many units the cable falls short of the socket marked now (0 while it reaches).
    float cableShortBy() const { return target_ == Target::Socket ? cableShort_ : 0.0f; }
    // The trail as drawn: its dots from the character toward the target (empty when none).
    const std::vector<engine::Vector3>& trail() const { return trail_; }
    // The point `distance` along the drawn trail from the character (the target's mark past
    // its end; the character's own place when nothing is marked).
    engine::Vector3 trailAhead(float distance) const;
    // The walk along the drawn trail from the character to its end.
    float trailLength() const;
    const std::string& noticeMessage() const { return noticeMessage_; }

  private:
    void findLevel();
    bool isNight() const;
    void chooseTarget();
    bool pickBattery(engine::Vector3 from);
    bool pickSocket(engine::Vector3 from);
    bool keepChosenSocket();
    void mapGround();
    void updateTrail();
    void traceTrail(engine::Vector3 at);
    // Nothing solid stands on the straight walk from `from` to `to`.
    bool inSight(engine::Vector3 from, engine::Vector3 to) const;
    void followRoute(engine::Vector3 at);
    bool transformerHasOutputs() const;
    void placeMarkers();
    void updateCounters();
    void setHudShown(bool shown);

    engine::Ref<LevelGoal> level_;
    // The walkable ground, mapped at nightfall and again when the target changes (a paid gate
    // opens a way), and the trail traced on it.
    std::unique_ptr<WalkGrid> ground_;
    std::vector<engine::Collider*> colliders_;
    std::vector<engine::Vector3> trail_;
    // A socket's cable route: from the transformer along the shortest walk to the socket.
    // Off it, the trail leads back toward the transformer until it meets the route: a walker
    // who left the route pulls the cable around the wrong side of a house and is held there.
    // Once the walker has come along the route to the socket's doorstep, the cable lies there:
    // overshot from there (past the socket, round the far side of a pump), the trail leads
    // straight back to the socket from where the walker stands.
    std::vector<engine::Vector3> route_;
    std::vector<engine::Vector3> back_;
    bool routeWalked_ = false;
    engine::Vector3 trailTo_{1e9f, 0.0f, 1e9f};
    engine::Vector3 trailFrom_{1e9f, 0.0f, 1e9f};
    int shownDots_ = -1;
    // The socket chosen for the cable carried now.
    engine::Ref<Holder> chosenHouse_;
    engine::Ref<HolderPump> chosenPump_;
    const engine::Transform* chosenFor_ = nullptr;
    float cableShort_ = 0.0f;
    std::vector<engine::Ref<Holder>> houses_;
    std::vector<engine::Ref<HolderPump>> pumps_;
    Target target_ = Target::None;
    engine::Vector3 targetAt_;
    bool onScreen_ = false;
    bool arrowShown_ = false;
    engine::Vector2 arrowDirection_;
    int heading_ = -1;
    int lit_ = -1;
    int sockets_ = 0;
    int hudShown_ = -1;
    bool wasNight_ = false;
    float pulse_ = 0.0f;
    float tick_ = 0.0f;
    int ticks_ = 0;
    float noticeLeft_ = 0.0f;
    std::string noticeMessage_;
    std::string counterText_;
};

}  // namespace scene
