/*
 * Holds the process-wide reachability and probe address behind static accessors, with no locking.
 */
#include "engine/net/Network.h"

namespace engine {

namespace {
Reachability gReachability = Reachability::ViaLocalArea;

std::string& probeUrlStorage() {
    static std::string url;
    return url;
}
}  // namespace

Reachability Network::reachability() {
    return gReachability;
}

void Network::setReachability(Reachability reachability) {
    gReachability = reachability;
}

// The returned reference stays bound to the one stored string, so a later setProbeUrl changes what
// its holder reads.
const std::string& Network::probeUrl() {
    return probeUrlStorage();
}

void Network::setProbeUrl(std::string_view url) {
    probeUrlStorage().assign(url);
}

}  // namespace engine
