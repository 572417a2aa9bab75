/*
 * Gives the lifecycle tests a component that turns the calls it receives into text lines in a
 * journal owned by the test, where several components can write to the same one.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

// A component that writes each lifecycle call it gets into a shared journal, as
// "<label>.<call>", so tests can compare whole call sequences.
struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& label, const char* call) { lines.push_back(label + "." + call); }
    void clear() { lines.clear(); }
};

class Recorder : public engine::Component {
  public:
    Recorder() = default;
    Recorder(Journal& sink, std::string name) : journal(&sink), label(std::move(name)) {}

    // Not owned. It must outlive the component, whose disable and destroy calls still write to it;
    // when null, the calls are dropped.
    Journal* journal = nullptr;
    std::string label;
    // Silences the physics, frame and late calls only; start is still noted.
    bool recordFrames = true;

    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onFrame() override {
        if (recordFrames) {
            note("frame");
        }
    }
    void onLateFrame() override {
        if (recordFrames) {
            note("late");
        }
    }
    void onPhysicsStep() override {
        if (recordFrames) {
            note("physics");
        }
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

  private:
    void note(const char* call) {
        if (journal != nullptr) {
            journal->add(label, call);
        }
    }
};
