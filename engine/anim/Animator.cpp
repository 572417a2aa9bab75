/*
 * Runs a shared, read-only state table on one object, with the parameters and each layer's
 * progress held here. States are entered through enter(), which resets the layer's clock, writes
 * the first pose and tells listeners; play(), activation and transitions all end there. After
 * that, stepLayer() advances the clock once per late frame, looks for a transition and otherwise
 * samples the clip. Layers and states are addressed by their index in the table, so layers_ is
 * rebuilt whenever the table is replaced.
 */
#include "engine/anim/Animator.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

// The cast to uint8_t keeps bytes above 127 from being sign-extended where char is signed, and
// unsigned arithmetic makes the multiplication wrap in a defined way.
int32_t Animator::stringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

void Animator::setStateTable(std::shared_ptr<const AnimatorStateTable> table) {
    table_ = std::move(table);
    // Old runs hold state indices and bindings that belong to the previous table, so they go even
    // when the new table is null.
    layers_.clear();
    if (table_ == nullptr) {
        return;
    }
    for (const AnimatorParameter& p : table_->parameters) {
        // A value set before the table arrived wins over the table's default: a parameter already
        // set to 3 stays 3 when the table declares 0. Values also survive a change of table.
        if (findParameter(p.id) == nullptr) {
            parameters_.push_back(Parameter{p.id, p.defaultValue});
        }
    }
    layers_.resize(table_->layers.size());
    // An inactive animator leaves its layers without a state here; onEnable() enters the default
    // states later.
    if (isActiveAndEnabled()) {
        resetLayers();
    }
}

Animator::Parameter* Animator::findParameter(int32_t id) {
    for (Parameter& p : parameters_) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

const Animator::Parameter* Animator::findParameter(int32_t id) const {
    for (const Parameter& p : parameters_) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

void Animator::setInteger(std::string_view name, int32_t value) {
    setInteger(stringToHash(name), value);
}

void Animator::setInteger(int32_t id, int32_t value) {
    if (Parameter* p = findParameter(id)) {
        p->value = value;
        return;
    }
    parameters_.push_back(Parameter{id, value});
}

int32_t Animator::integer(std::string_view name) const {
    return integer(stringToHash(name));
}

int32_t Animator::integer(int32_t id) const {
    const Parameter* p = findParameter(id);
    return p != nullptr ? p->value : 0;
}

bool Animator::hasParameter(int32_t id) const {
    return findParameter(id) != nullptr;
}

void Animator::play(std::string_view stateName, int layer, float normalizedTime) {
    if (table_ == nullptr || layer < 0 || layer >= layerCount()) {
        Log::warning("animator on '" + sceneObject().name() + "' has no layer " +
                     std::to_string(layer));
        return;
    }
    const int index = table_->findState(layer, stateName);
    if (index < 0) {
        Log::warning("animator on '" + sceneObject().name() + "' has no state '" +
                     std::string(stateName) + "'");
        return;
    }
    playState(layer, index, normalizedTime);
}

void Animator::play(int32_t stateNameId, int layer, float normalizedTime) {
    if (table_ == nullptr || layer < 0 || layer >= layerCount()) {
        return;
    }
    const int index = table_->findState(layer, stateNameId);
    if (index < 0) {
        Log::warning("animator on '" + sceneObject().name() + "' has no state with id " +
                     std::to_string(stateNameId));
        return;
    }
    playState(layer, index, normalizedTime);
}

// Turns the normalized time into seconds: 0.5 on a clip of 2 seconds enters at 1.0. A state
// without a clip enters at 0. The caller must have checked both indices.
void Animator::playState(int layer, int index, float normalizedTime) {
    const AnimatorState& s =
        table_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(index)];
    const float length = s.clip != nullptr ? s.clip->length : 0.0f;
    enter(layer, index, normalizedTime * length);
    layers_[static_cast<size_t>(layer)].playedWhileInactive = !isActiveAndEnabled();
}

const AnimatorState* Animator::state(int layer) const {
    if (table_ == nullptr || layer < 0 || layer >= layerCount()) {
        return nullptr;
    }
    const int index = layers_[static_cast<size_t>(layer)].state;
    if (index < 0) {
        return nullptr;
    }
    return &table_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(index)];
}

const std::string& Animator::currentStateName(int layer) const {
    // A static string gives the returned reference something lasting to point at when there is no
    // state.
    static const std::string kNone;
    const AnimatorState* s = state(layer);
    return s != nullptr ? s->name : kNone;
}

int Animator::currentStateIndex(int layer) const {
    if (layer < 0 || layer >= layerCount()) {
        return -1;
    }
    return layers_[static_cast<size_t>(layer)].state;
}

// Not wrapped: a looping clip of 2 seconds that has run for 5 reads 2.5. Without a state, or with
// a missing or zero-length clip, it reads 0.
float Animator::normalizedTime(int layer) const {
    const AnimatorState* s = state(layer);
    if (s == nullptr || s->clip == nullptr || s->clip->length <= 0.0f) {
        return 0.0f;
    }
    return layers_[static_cast<size_t>(layer)].time / s->clip->length;
}

void Animator::resetLayers() {
    for (int layer = 0; layer < layerCount(); ++layer) {
        const AnimatorLayer& definition = table_->layers[static_cast<size_t>(layer)];
        LayerRun& run = layers_[static_cast<size_t>(layer)];
        // The requested state keeps its time and pose. The flag is used up, so the activation
        // after this one returns to the default state, and refreshing the frame stops the clock
        // from advancing in the frame of activation.
        if (run.playedWhileInactive) {
            run.playedWhileInactive = false;
            run.enteredFrame = Time::frameCount();
            continue;
        }
        if (definition.states.empty()) {
            continue;
        }
        enter(layer, definition.defaultState, 0.0f);
    }
}

// Entering the current state again restarts its clock and pose but does not invoke stateChanged.
// The index must be valid for the layer.
void Animator::enter(int layer, int stateIndex, float time) {
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    // Has to be read before the next line overwrites the old index.
    const bool changed = run.state != stateIndex;
    run.state = stateIndex;
    run.time = time;
    run.enteredFrame = Time::frameCount();
    const AnimatorState& s =
        table_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(stateIndex)];
    if (s.clip != nullptr) {
        // Binding is skipped when the layer is already bound to this clip, so a restart only
        // samples.
        if (!run.binding.boundTo(*s.clip)) {
            run.binding.bind(*s.clip, sceneObject());
        }
        run.binding.sample(s.clip->localTime(time));
    } else {
        run.binding.clear();
    }
    // Listeners run last, so those that query the animator see the new state with its first pose
    // applied.
    if (changed) {
        stateChanged.invoke(layer);
    }
}

// A transition without conditions holds at once, leaving only its exit time to delay it.
// Parameters that were never set compare as 0.
bool Animator::conditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& c : transition.conditions) {
        if (!c.holds(integer(c.parameterId))) {
            return false;
        }
    }
    return true;
}

// Takes at most one transition per call. The order in the table is the priority, since the first
// match returns.
void Animator::stepLayer(int layer) {
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    const AnimatorLayer& definition = table_->layers[static_cast<size_t>(layer)];
    if (run.state < 0) {
        return;
    }
    const AnimatorState* current = &definition.states[static_cast<size_t>(run.state)];
    // A state entered in this frame is already posed at its entry time, so its clock starts with
    // the next frame. Its transitions are still checked now.
    if (run.enteredFrame != Time::frameCount()) {
        run.time += Time::delta() * current->speed;
    }
    const float length = current->clip != nullptr ? current->clip->length : 0.0f;
    // A state with no clip or a zero-length one counts as finished, so exit times up to 1 never
    // hold it back.
    const float normalized = length > 0.0f ? run.time / length : 1.0f;
    for (const AnimatorTransition& t : definition.transitions) {
        const bool fromHere = t.from == run.state;
        // Without the check on the target, an any-state transition whose conditions stay true
        // would restart its own state on every late frame.
        const bool fromAny =
            t.from == AnimatorTransition::kAnyState && (t.to != run.state || t.canTransitionToSelf);
        if (!fromHere && !fromAny) {
            continue;
        }
        // A negative exit time means no waiting. With an exit time of 0.75 on a 2 second clip, the
        // transition is passed over at 1.4 seconds (0.7) and may be taken from 1.5.
        if (t.exitTime >= 0.0f && normalized < t.exitTime) {
            continue;
        }
        if (!conditionsHold(t)) {
            continue;
        }
        // The old state is not sampled again, because enter() has already written the new state's
        // first pose.
        enter(layer, t.to, 0.0f);
        return;
    }
    if (current->clip != nullptr) {
        run.binding.sample(current->clip->localTime(run.time));
    }
}

void Animator::onEnable() {
    if (table_ != nullptr) {
        resetLayers();
    }
}

void Animator::onLateFrame() {
    if (table_ == nullptr) {
        return;
    }
    for (int layer = 0; layer < layerCount(); ++layer) {
        stepLayer(layer);
    }
}

void Animator::onCopied(const CopyMap&) {
    // The copy's clips must write the copy's objects; the next entered state binds them.
    for (LayerRun& run : layers_) {
        run.binding.clear();
        // With no state, stepLayer() leaves the layer alone until activation or play() enters one,
        // and that entry then counts as a change. Parameter values are not touched.
        run.state = -1;
        run.playedWhileInactive = false;
    }
}

}  // namespace engine
