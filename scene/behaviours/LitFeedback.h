#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class Holder;
class HolderPump;

namespace scene {

// The moment a socket lights: a chime, a short haptic pulse and a "+1" that rises over the
// house or pump (the night guide's counter ticks on its own). One entry per socket of the
// level, each with its own pop-up made at build time, so lighting allocates nothing.
class LitFeedback : public engine::Component {
  public:
    struct Socket {
        engine::Ref<Holder> house;
        engine::Ref<HolderPump> pump;
        engine::Ref<engine::SceneObject> pop;
        bool wasLit = false;
        float popLeft = 0.0f;
    };

    std::vector<Socket> sockets;
    engine::Ref<engine::AudioSource> chime;
    // Seconds a "+1" stays up.
    float popSeconds = 1.2f;

    void onStart() override { resync(); }
    void onFrame() override;
    // Takes the sockets' current state as known, without feedback: after progress is
    // restored on a reload, the sockets that come back lit make no fuss.
    void resync();
    int popsShown() const;

  private:
    static bool isLit(const Socket& socket);
    void celebrate(Socket& socket);
};

}  // namespace scene
