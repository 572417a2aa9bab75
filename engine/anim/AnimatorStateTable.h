#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// How a transition compares an integer parameter with its threshold.
enum class ConditionMode : uint8_t { Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
    static AnimatorCondition equals(std::string_view parameter, int32_t value);
    static AnimatorCondition notEqual(std::string_view parameter, int32_t value);
    static AnimatorCondition greater(std::string_view parameter, int32_t value);
    static AnimatorCondition less(std::string_view parameter, int32_t value);

    bool holds(int32_t value) const;

    int32_t parameterId = 0;  // Animator::stringToHash of the parameter's name
    ConditionMode mode = ConditionMode::Equals;
    int32_t threshold = 0;
};

// A switch from one state to another when all its conditions hold (and, with an exit time, once
// the source state has played that fraction of its clip). Transitions cut over at once.
struct AnimatorTransition {
    static constexpr int kAnyState = -1;

    int from = kAnyState;  // state index in the layer, or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    float exitTime = -1.0f;  // normalized time of the source state; negative: none
    // Any-state transitions skip their own target unless this is set, so a held condition does
    // not restart the state on every frame.
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    int32_t nameId = 0;
    std::shared_ptr<const AnimationClip> clip;  // may be empty: a state that animates nothing
    float speed = 1.0f;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // checked in order; the first that fires wins
    int defaultState = 0;
};

struct AnimatorParameter {
    std::string name;
    int32_t id = 0;
    int32_t defaultValue = 0;
};

// The states, transitions and integer parameters of an animator; a shared asset that scene
// content builds once and hands to any number of animators. Layer 0 exists from the start.
class AnimatorStateTable {
  public:
    AnimatorStateTable();

    void addParameter(std::string_view name, int32_t defaultValue = 0);
    int addLayer(std::string_view name);
    // Returns the state's index within its layer. The first state of a layer is its default.
    int addState(std::string_view name, std::shared_ptr<const AnimationClip> clip, int layer = 0);
    AnimatorTransition& addTransition(int from, int to,
                                      std::initializer_list<AnimatorCondition> conditions,
                                      int layer = 0);
    AnimatorTransition& addAnyStateTransition(int to,
                                              std::initializer_list<AnimatorCondition> conditions,
                                              int layer = 0);

    // State index by name or name id in a layer; -1 when there is none.
    int findState(int layer, std::string_view name) const;
    int findState(int layer, int32_t nameId) const;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
};

}  // namespace engine
