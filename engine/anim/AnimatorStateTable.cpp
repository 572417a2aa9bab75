/*
 * Fills in the layers, states, transitions and parameters that an Animator runs from. Names are
 * hashed with Animator::stringToHash as they are added, so lookups and conditions compare
 * integers. The indices returned by addLayer() and addState() are what transitions refer to, so
 * states are added before the transitions that use them. Nothing here runs an animation or holds a
 * parameter's current value.
 */
#include "engine/anim/AnimatorStateTable.h"

#include <utility>

#include "engine/anim/Animator.h"

namespace engine {

namespace {
AnimatorCondition condition(std::string_view parameter, ConditionMode mode, int32_t value) {
    return AnimatorCondition{Animator::stringToHash(parameter), mode, value};
}
}  // namespace

AnimatorCondition AnimatorCondition::equals(std::string_view parameter, int32_t value) {
    return condition(parameter, ConditionMode::Equals, value);
}
AnimatorCondition AnimatorCondition::notEqual(std::string_view parameter, int32_t value) {
    return condition(parameter, ConditionMode::NotEqual, value);
}
AnimatorCondition AnimatorCondition::greater(std::string_view parameter, int32_t value) {
    return condition(parameter, ConditionMode::Greater, value);
}
AnimatorCondition AnimatorCondition::less(std::string_view parameter, int32_t value) {
    return condition(parameter, ConditionMode::Less, value);
}

// The parameter's value stands on the left: greater with a threshold of 3 holds for 4 but not for
// 3.
bool AnimatorCondition::holds(int32_t value) const {
    switch (mode) {
        case ConditionMode::Equals:
            return value == threshold;
        case ConditionMode::NotEqual:
            return value != threshold;
        case ConditionMode::Greater:
            return value > threshold;
        case ConditionMode::Less:
            return value < threshold;
    }
    return false;
}

AnimatorStateTable::AnimatorStateTable() {
    // Layer 0 exists from the start, so states can be added straight away and the first addLayer()
    // call by a user returns 1.
    addLayer("Base Layer");
}

void AnimatorStateTable::addParameter(std::string_view name, int32_t defaultValue) {
    const int32_t id = Animator::stringToHash(name);
    for (AnimatorParameter& p : parameters) {
        if (p.id == id) {
            // Declaring a name again replaces its default instead of adding a second entry.
            p.defaultValue = defaultValue;
            return;
        }
    }
    parameters.push_back(AnimatorParameter{std::string(name), id, defaultValue});
}

int AnimatorStateTable::addLayer(std::string_view name) {
    layers.push_back(AnimatorLayer{});
    layers.back().name.assign(name);
    return static_cast<int>(layers.size() - 1);
}

int AnimatorStateTable::addState(std::string_view name, std::shared_ptr<const AnimationClip> clip,
                                 int layer) {
    // An index outside the layers throws std::out_of_range; a negative one becomes a huge size_t
    // and throws too.
    AnimatorLayer& target = layers.at(static_cast<size_t>(layer));
    AnimatorState& state = target.states.emplace_back();
    state.name.assign(name);
    state.nameId = Animator::stringToHash(name);
    state.clip = std::move(clip);
    return static_cast<int>(target.states.size() - 1);
}

// Neither state index is checked here. The order of calls matters, as the animator takes the first
// transition that fits. The returned reference lets the caller adjust the exit time and other
// fields, but another transition added to the same layer may invalidate it.
AnimatorTransition& AnimatorStateTable::addTransition(
    int from, int to, std::initializer_list<AnimatorCondition> conditions, int layer) {
    AnimatorTransition& t = layers.at(static_cast<size_t>(layer)).transitions.emplace_back();
    t.from = from;
    t.to = to;
    t.conditions.assign(conditions.begin(), conditions.end());
    return t;
}

AnimatorTransition& AnimatorStateTable::addAnyStateTransition(
    int to, std::initializer_list<AnimatorCondition> conditions, int layer) {
    return addTransition(AnimatorTransition::kAnyState, to, conditions, layer);
}

int AnimatorStateTable::findState(int layer, std::string_view name) const {
    return findState(layer, Animator::stringToHash(name));
}

// Only the ids are compared, so if two states in a layer share a name, the one added first is
// found. A bad layer gives -1 here instead of throwing.
int AnimatorStateTable::findState(int layer, int32_t nameId) const {
    if (layer < 0 || static_cast<size_t>(layer) >= layers.size()) {
        return -1;
    }
    const std::vector<AnimatorState>& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameId == nameId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace engine
