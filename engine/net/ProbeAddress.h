#pragma once

#include <string>
#include <string_view>

namespace engine {

// Checks a connectivity probe address a page was handed (the phone build's ?probe=) against the
// page's own origin ("http://127.0.0.1:8080"): only http or https to that origin, or a path on
// it ("/generate_204"), so a link cannot make the page send requests to another host. A page
// served from this machine (127.0.0.1, localhost, [::1]) may also probe another port of the
// same host name: the tests answer the probe from a server of their own there.
//
// Read strictly rather than through a browser's forgiving parser: no backslashes, spaces or
// control characters, no user names ("http://a@b"), nothing but a host and port before the
// path, so what is checked is what would be fetched.
class ProbeAddress {
  public:
    // True with the address to fetch in `resolved` (a path is put on the origin); false with
    // what is wrong in `why`.
    static bool accept(std::string_view probe, std::string_view pageOrigin, std::string& resolved,
                       std::string& why);
};

}  // namespace engine
