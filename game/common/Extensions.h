#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Random.h"
#include "engine/math/Rect.h"  // screens group
#include "engine/math/Vector3.h"

namespace engine {
class Animation;      // screens group
class Camera;         // screens group
class Component;      // game flow group
class RectTransform;  // screens group
class SceneObject;    // game flow group
class Material;
class MeshRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

// Small class-level operations shared across the game. Declarations are grouped by use, one
// comment per group; each group's definitions live in Extensions.cpp (templates here), so a
// subsystem adds its group beside the others without touching theirs.
class Extensions {
  public:
    Extensions() = delete;

    // --- Lists -----------------------------------------------------------------------------
    // Lists are caller-owned vectors changed in place. Equality is the element type's own ==:
    // identity for pointers and references, exact equality of all components for vectors.
    // The element argument takes its type from the list, so a raw pointer can be passed for
    // a list of Ref.

    // Fisher-Yates in place, drawing from the game's shared random source; returns `list`.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list);
    // Appends `element` unless the list already holds an equal one.
    template <class T>
    static void ListAdds(std::vector<T>& list, const std::type_identity_t<T>& element);
    // Removes the first entry equal to `removeObject`, if any; then, whether or not it was
    // found, drops every empty reference from the list.
    template <class T>
    static void ListRemoves(std::vector<T>& availableObject,
                            const std::type_identity_t<T>& removeObject);

    // --- Spatial and effects ---------------------------------------------------------------

    // The first system that is not playing, so a burst can reuse an idle one; when all are
    // playing, the first. Null entries are passed over; an empty span gives nullptr.
    static engine::ParticleSystem* ReturnInActiveParticle(
        std::span<engine::ParticleSystem* const> particles);
    // Remembers `mousePosition` as the last placed location while the pointer is held. It
    // places nothing itself.
    static void SpawnAtFixedDistances(engine::Vector3 mousePosition, bool mouseHoldStatus);
    // Keeps whatever stands within 7 units of `position` (colliders on the layers of `mask`)
    // see-through: their mesh renderers get `transparent` and are remembered in `renderers`;
    // remembered renderers no longer near get `original` back and are forgotten. Meant to be
    // called every frame with the camera's surroundings; the query lists are reused, so a
    // warm call allocates nothing beyond the growth of `renderers`. Colliders whose object
    // has no mesh renderer are passed over. Without a physics world nothing is near.
    static void CheckOverlapWithCamera(std::vector<engine::Ref<engine::MeshRenderer>>& renderers,
                                       const std::shared_ptr<engine::Material>& original,
                                       const std::shared_ptr<engine::Material>& transparent,
                                       engine::Vector3 position, uint32_t mask);
    // The entry nearest to `fromThis` (squared distance, strictly nearer wins, so ties keep
    // the earlier entry) whose object is active in the hierarchy; nullptr when there is none.
    // Destroyed entries are passed over.
    static engine::Transform* GetClosestActiveDoll(
        const std::vector<engine::Ref<engine::Transform>>& ddList, engine::Vector3 fromThis);

    // --- Game flow: delayed calls, level pick, coin total -----------------------------------
    // Definitions in ExtensionsFlow.cpp. The coin total is UiManager's ("Coins").

    // Starts on `owner` a routine that waits for the next physics step, then `delay` seconds
    // of game time, then runs `action` (if any). It stops, unrun, with its owner.
    static void Wait(engine::Component& owner, float delay, engine::Callback action);
    // Runs `action` at once, if there is one; `owner` is not used.
    static void ExtensionCall(engine::Component* owner, const engine::Callback& action);
    // Uniform in [min, max) from the shared random source, drawn again while it equals the
    // stored level index. When the range holds no value other than the stored one there is
    // nothing to draw again: its one value (or min, for an empty range) is returned.
    static int32_t RandomNum(int32_t min, int32_t max);
    // Adds a small random score (about 100 to 200) to the coin total and returns it.
    static int32_t ScoreAdd(float multiplier);
    // Add to / take from the coin total; the coin bar is left to the caller.
    static void ScoreAdder(int32_t valueToAdd);
    static void ScoreReducer(int32_t valueToAdd);
    // Keeps "HighCoins" at the highest coin total seen and shows `highScoreObj` for a new
    // or equal best, except on the game-over screen.
    static void GetHighScore(engine::SceneObject& highScoreObj, bool isGameOver);
    // total + amount, held at the ends of the 32-bit range instead of wrapping, so a huge
    // award cannot turn the coin total negative.
    static int32_t ClampedSum(int32_t total, int64_t amount);

    // --- Screens: screen-space placement and coin fly-ins -----------------------------------
    // Definitions in ExtensionsScreens.cpp. Screen points are pixels, origin bottom-left.

    // The world point `canvasCamera` sees under the pointer, `planeDistance` in front of it.
    static engine::Vector3 SetHandlePositionScreenSpace(float planeDistance,
                                                        const engine::Camera& canvasCamera);
    // Where `screenPos`'s world position falls on screen for `canvasCamera`, taken back into
    // the world `planeDistance` in front of the camera.
    static engine::Vector3 SetHandlePositionScreenSpace(const engine::RectTransform& screenPos,
                                                        float planeDistance,
                                                        const engine::Camera& canvasCamera);
    // The element's rectangle placed around its world position by its pivot, sized by its
    // overall (lossy) scale in x and y.
    static engine::Rect RectTransformToScreenSpace(const engine::RectTransform& transform);
    // The mouse is over a UI element; or the first touch began this frame over one, or while
    // some element is selected. False without an event system.
    static bool IsPointerOverUIObject();
    // The last entry that is not playing, or the first when all are. A destroyed entry counts
    // as not playing (PlayRealAnim then plays nothing). An empty list gives an empty Ref.
    static engine::Ref<engine::Animation> GetAnimFromList(
        const std::vector<engine::Ref<engine::Animation>>& anims);
    // Coin fly-ins: each picks with GetAnimFromList and plays the pick; an empty list does
    // nothing.
    static void PlayRealAnim(const std::vector<engine::Ref<engine::Animation>>& allAnim);
    // Moves the pick's object to `targetPos` (world) first.
    static void PlayRealAnim(const std::vector<engine::Ref<engine::Animation>>& allAnim,
                             engine::Vector3 targetPos);
    // Also adds 15 to the coin total and captions the pick's first child label
    // "Head Hit!\n +15 Coins". `score` is neither read nor changed.
    static void PlayRealAnim(const std::vector<engine::Ref<engine::Animation>>& allAnim,
                             int32_t& score);

  private:
    friend class ExtensionsTestAccess;

    static constexpr float kSeeThroughRadius = 7.0f;

    // Walking from the back, drops every entry that is an empty reference (null pointer, or a
    // Ref whose target is gone). Lists of plain values are left as they are.
    template <class T>
    static void CheckNull(std::vector<T>& list);
    template <class T>
    static bool IsEmptyReference(const T& value);

    // Last position recorded by SpawnAtFixedDistances, in world units.
    static inline engine::Vector3 _lastPlacedObjectLocation{};
};

template <class T>
std::vector<T>& Extensions::Shuffle(std::vector<T>& list) {
    const auto count = static_cast<int32_t>(list.size());
    for (int32_t index = 0; index < count; ++index) {
        const int32_t j = engine::Random::global().range(index, count);
        std::swap(list[static_cast<size_t>(index)], list[static_cast<size_t>(j)]);
    }
    return list;
}

template <class T>
void Extensions::ListAdds(std::vector<T>& list, const std::type_identity_t<T>& element) {
    if (!list.empty() && std::find(list.begin(), list.end(), element) != list.end()) {
        return;
    }
    list.push_back(element);
}

template <class T>
void Extensions::ListRemoves(std::vector<T>& availableObject,
                             const std::type_identity_t<T>& removeObject) {
    const auto found = std::find(availableObject.begin(), availableObject.end(), removeObject);
    if (found != availableObject.end()) {
        availableObject.erase(found);
    }
    CheckNull(availableObject);
}

template <class T>
void Extensions::CheckNull(std::vector<T>& list) {
    for (size_t i = list.size(); i-- > 0;) {
        if (IsEmptyReference(list[i])) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

template <class T>
bool Extensions::IsEmptyReference(const T& value) {
    if constexpr (std::is_pointer_v<T>) {
        return value == nullptr;
    } else if constexpr (requires {
                             value.get();
                             static_cast<bool>(value);
                         }) {
        return !static_cast<bool>(value);
    } else {
        return false;
    }
}
