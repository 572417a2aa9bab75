#pragma once

#include <cstdint>
#include <string>

namespace engine {

// How a web request ended.
enum class WebResult : uint8_t {
    InProgress,       // not sent yet, or no reply yet
    Success,          // a response with a status below 400
    ConnectionError,  // no response: refused, unreachable, timed out, address refused
    ProtocolError,    // a response with status 400 or above
};

// A finished request as a backend reports it. Plain data, so a worker thread can fill one in
// without touching anything of the engine.
struct NetReply {
    uint64_t request = 0;
    WebResult result = WebResult::ConnectionError;
    long responseCode = 0;  // 0 when no response came
    std::string text;
    std::string error;
};

}  // namespace engine
