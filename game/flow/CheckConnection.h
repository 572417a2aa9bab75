#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

// The internet gate: probes the network once before the first frame and, while the probe
// fails, blocks the game with a no-internet dialog and keeps probing (twice at once, then
// every 5 s of game time). The first success takes the dialog away and ends the probing for
// this scene.
//
// The probe goes to engine::Network::probeUrl(). Player builds set it to kDefaultProbeUrl
// (or an address from the options) at start-up; tests and scripts point it at a local server.
class CheckConnection : public engine::Component {
  public:
    // A public site that answers whenever the device is online.
    static constexpr std::string_view kDefaultProbeUrl = "https://www.google.com/generate_204";
    // From this many failed probes on, the gate waits between probes instead of retrying at
    // once (so the first two failures retry immediately).
    static constexpr int kFailuresBeforeWaiting = 3;
    static constexpr double kRetryWaitSeconds = 5.0;

    engine::Ref<engine::SceneObject> NoInternetDialog;
    engine::Ref<engine::SceneObject> CheckingConnection;
    engine::Ref<engine::SceneObject> NoInternetBg;

    // The dialog button's operation. It does not quit: after 4 to 5.1 s it puts the dialog
    // back into its no-internet state if the probing has not succeeded meanwhile.
    void QuitGame();
    // A retry the player asked for: unless a probe is already on its way, one goes out now
    // instead of after the pending wait (which it replaces, so the cadence stays one probe
    // at a time). Nothing once a probe has succeeded.
    void ProbeNow();
    // Diagnostic only: logs the last reachability text, then reads the current one.
    void CheckUpdate();

    void onStart() override;

  private:
    void checkForConnectivity();
    engine::Routine checkInternetConnection();
    void onProbeFinished(bool connected);
    engine::Routine WaitForTime();
    engine::Routine ConnectionStatus();

    std::string m_ReachabilityText;
    bool probing_ = false;
    bool connected_ = false;
    engine::RoutineId wait_{};
    // Never reset: a reload makes a fresh component.
    int calls = 0;
};
