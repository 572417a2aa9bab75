#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorStateTable.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Component.h"
#include "engine/core/ListenerList.h"

namespace engine {

// Drives an object's animation from a state table and integer parameters. Game code sets the
// parameters (by name, or by the id stringToHash gives for the name, which is cheaper in a
// frame step); on each late frame step, after the frame steps that set them, every layer
// advances its state's clip in scaled time, takes the first transition whose conditions hold,
// and samples the current state's clip. Becoming active puts every layer back in its default
// state, except a layer that play() switched while the animator was inactive: that state is
// the one asked for, so it stays (whoever asked may well become active before the animator,
// as a component earlier on the object or on a parent does). The parameters keep their values.
class Animator : public Component {
  public:
    // A stable 32-bit id of a name (FNV-1a), the same on every run and target.
    static int32_t stringToHash(std::string_view name);

    void setStateTable(std::shared_ptr<const AnimatorStateTable> table);
    const AnimatorStateTable* stateTable() const { return table_.get(); }

    // Integer parameters. Setting one the table does not declare adds it (so code and content
    // need not agree on the order they are set up in); reading an unknown one gives 0.
    void setInteger(std::string_view name, int32_t value);
    void setInteger(int32_t id, int32_t value);
    int32_t integer(std::string_view name) const;
    int32_t integer(int32_t id) const;
    bool hasParameter(int32_t id) const;

    // Switches `layer` to the named state at once, at `normalizedTime` (0 = the clip's start,
    // 1 = its end). An unknown state or layer is logged and changes nothing. Asked while the
    // animator is inactive, the state is kept through its next activation.
    void play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    void play(int32_t stateNameId, int layer = 0, float normalizedTime = 0.0f);

    // Empty while the layer has no state (no table, or not yet active).
    const std::string& currentStateName(int layer = 0) const;
    int currentStateIndex(int layer = 0) const;
    // Play time of the current state over its clip's length; grows past 1 as a loop repeats.
    float normalizedTime(int layer = 0) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }

    // Invoked with the layer whenever a layer's current state changes (transition or play()).
    ListenerList<int> stateChanged;

    void onEnable() override;
    void onLateFrame() override;
    void onCopied(const CopyMap&) override;

  private:
    struct Parameter {
        int32_t id;
        int32_t value;
    };
    struct LayerRun {
        int state = -1;
        float time = 0.0f;
        uint64_t enteredFrame = 0;
        // play() chose the state while the animator was inactive: activation keeps it.
        bool playedWhileInactive = false;
        ClipBinding binding;
    };

    Parameter* findParameter(int32_t id);
    const Parameter* findParameter(int32_t id) const;
    void resetLayers();
    void playState(int layer, int index, float normalizedTime);
    void enter(int layer, int state, float time);
    bool conditionsHold(const AnimatorTransition& transition) const;
    void stepLayer(int layer);
    const AnimatorState* state(int layer) const;

    std::shared_ptr<const AnimatorStateTable> table_;
    std::vector<Parameter> parameters_;
    std::vector<LayerRun> layers_;
};

}  // namespace engine
