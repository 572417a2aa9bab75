/*
 * Runs a table of probe and page pairs through ProbeAddress::accept, checking both the verdict and
 * what it writes to its two output strings. An accepted row must yield the exact address listed,
 * and a refused row must leave a reason.
 */
#include "engine/net/ProbeAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The page's ?probe= may only point at the page's own origin (or, on a page served from this
// machine, another port of it); every other form is refused, none of them throws.
TEST(ProbeAddressTest, OnlyThePagesOwnOriginIsProbed) {
    struct Case {
        const char* probe;
        const char* page;
        const char* resolved;  // nullptr: refused
    };
    const Case cases[] = {
        {"/generate_204", "https://sunwire.example", "https://sunwire.example/generate_204"},
        {"https://sunwire.example/p?x=1", "https://sunwire.example",
         "https://sunwire.example/p?x=1"},
        {"HTTPS://Sunwire.Example:443/p", "https://sunwire.example",
         "HTTPS://Sunwire.Example:443/p"},
        {"http://127.0.0.1:40123/generate_204", "http://127.0.0.1:8080",
         "http://127.0.0.1:40123/generate_204"},
        {"//other.host/generate_204", "https://sunwire.example", nullptr},
        {"https://other.host/generate_204", "https://sunwire.example", nullptr},
        {"http://sunwire.example/p", "https://sunwire.example", nullptr},
        {"https://sunwire.example:8443/p", "https://sunwire.example", nullptr},
        {"https://sunwire.example.other.host/p", "https://sunwire.example", nullptr},
        {"https://sunwire.example@other.host/p", "https://sunwire.example", nullptr},
        {"https:\\\\other.host/p", "https://sunwire.example", nullptr},
        {"https://other.host\t/p", "https://sunwire.example", nullptr},
        {"http://", "http://127.0.0.1:8080", nullptr},
        {"http://:8080/p", "http://127.0.0.1:8080", nullptr},
        {"http://127.0.0.1:80x/p", "http://127.0.0.1:8080", nullptr},
        {"http://192.168.1.9:8080/p", "http://127.0.0.1:8080", nullptr},
        {"http://192.168.1.9:9000/p", "http://192.168.1.9:8080", nullptr},
        {"javascript:alert(1)", "https://sunwire.example", nullptr},
        {"ftp://sunwire.example/p", "https://sunwire.example", nullptr},
        {"generate_204", "https://sunwire.example", nullptr},
        {"/p", "file://", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.probe) + " on " + c.page);
        // Fresh strings for each row, so a reason left by an earlier refusal cannot satisfy the
        // check below.
        std::string resolved;
        std::string why;
        const bool accepted = ProbeAddress::accept(c.probe, c.page, resolved, why);
        EXPECT_EQ(accepted, c.resolved != nullptr) << why;
        if (c.resolved != nullptr) {
            EXPECT_EQ(resolved, c.resolved);
        } else {
            // Only the presence of a reason is checked, so its wording can change freely.
            EXPECT_FALSE(why.empty());
        }
    }
}

}  // namespace
}  // namespace engine
