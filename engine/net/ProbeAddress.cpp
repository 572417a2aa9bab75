/*
 * Decides from text alone whether a page may fetch a probe address, and keeps no state between
 * calls. accept() splits the page's origin with parseOrigin(), then takes a probe with one leading
 * slash as a path on that origin. Any other probe is split the same way and compared part by part.
 * Both sides get the same lower-casing and default-port removal, so plain string equality is
 * enough.
 */
#include "engine/net/ProbeAddress.h"

#include <cctype>

namespace engine {

namespace {

struct Origin {
    std::string scheme;  // "http" or "https"
    std::string host;    // lower case, "[::1]" keeps its brackets
    std::string port;    // empty for the scheme's default
};

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // std::tolower is undefined for negative values, which a plain char may hold, hence the
        // cast.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

bool plainCharacters(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f || c == '\\') {
            return false;
        }
    }
    return true;
}

bool isDigits(std::string_view text) {
    if (text.empty() || text.size() > 5) {
        return false;
    }
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    return true;
}

// "scheme://host[:port]" followed by nothing but a path, query or fragment (the rest goes to
// `rest`). False for any other form.
bool parseOrigin(std::string_view text, Origin& out, std::string_view& rest) {
    const size_t colon = text.find("://");
    if (colon == std::string_view::npos) {
        return false;
    }
    out.scheme = lower(text.substr(0, colon));
    if (out.scheme != "http" && out.scheme != "https") {
        return false;
    }
    const std::string_view afterScheme = text.substr(colon + 3);
    const size_t end = afterScheme.find_first_of("/?#");
    const std::string_view authority = afterScheme.substr(0, end);
    // Without a path, `end` is npos and substr(npos) would throw, hence the explicit empty view.
    rest = end == std::string_view::npos ? std::string_view{} : afterScheme.substr(end);
    if (authority.empty() || authority.find('@') != std::string_view::npos) {
        return false;
    }
    const size_t bracket = authority.rfind(']');
    const size_t portColon = authority.rfind(':');
    // Colons inside brackets belong to the host: "[::1]" has no port, while "[::1]:8080" splits
    // into "[::1]" and "8080".
    const bool hasPort = portColon != std::string_view::npos &&
                         (bracket == std::string_view::npos || portColon > bracket);
    out.host = lower(hasPort ? authority.substr(0, portColon) : authority);
    out.port = hasPort ? std::string(authority.substr(portColon + 1)) : std::string();
    if (out.host.empty() || (hasPort && !isDigits(out.port))) {
        return false;
    }
    const std::string_view defaultPort = out.scheme == "https" ? "443" : "80";
    if (out.port == defaultPort) {
        out.port.clear();
    }
    return true;
}

bool isLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

}  // namespace

bool ProbeAddress::accept(std::string_view probe, std::string_view pageOrigin,
                          std::string& resolved, std::string& why) {
    Origin page;
    std::string_view pageRest;
    if (!parseOrigin(pageOrigin, page, pageRest)) {
        why = "the page is not served over http or https";
        return false;
    }
    if (!plainCharacters(probe)) {
        why = "it holds spaces, backslashes or other characters an address does not";
        return false;
    }
    // Two leading slashes name another host, so "//b/x" is no path; it goes on to parseOrigin(),
    // which refuses it for want of "://".
    if (!probe.empty() && probe[0] == '/' && (probe.size() < 2 || probe[1] != '/')) {
        resolved = std::string(pageOrigin) + std::string(probe);
        return true;
    }
    Origin target;
    std::string_view rest;
    if (!parseOrigin(probe, target, rest)) {
        why = "it is not an http:// or https:// address with a host";
        return false;
    }
    const bool sameOrigin =
        target.scheme == page.scheme && target.host == page.host && target.port == page.port;
    const bool loopbackPort = isLoopback(page.host) && target.host == page.host;
    if (!sameOrigin && !loopbackPort) {
        why = "it is not on the page's own origin " + std::string(pageOrigin);
        return false;
    }
    resolved = std::string(probe);
    return true;
}

}  // namespace engine
