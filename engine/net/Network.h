#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// How the device reaches the network, as the platform reports it.
enum class Reachability : uint8_t { NotReachable, ViaCarrier, ViaLocalArea };

// Device network facts and settings. Main thread only.
class Network {
  public:
    // Desktop builds have no carrier and report the local network; a platform backend or a
    // test sets what the device says.
    static Reachability reachability();
    static void setReachability(Reachability reachability);

    // The address the game probes to tell whether it is online. A setting: the app sets it from
    // its options, tests point it at a server of their own. Empty until set, and a request to
    // an empty address fails as a connection error, so an unconfigured build reads as offline
    // rather than reaching out to anywhere.
    static const std::string& probeUrl();
    static void setProbeUrl(std::string_view url);
};

}  // namespace engine
