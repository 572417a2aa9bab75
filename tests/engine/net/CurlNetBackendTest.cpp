/*
 * Runs real HTTP transfers through the curl backend against a server on the same machine. The
 * fixture starts the server and installs the backend, then fetch() sends a request and turns the
 * frame loop by hand until it finishes. The tests compare how HTTP errors, refused connections and
 * disallowed schemes show up in the request's result, code and error text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "LocalHttpServer.h"
#include "engine/net/CurlNetBackend.h"
#include "engine/net/NetSystem.h"
#include "engine/net/WebRequest.h"

namespace engine {
namespace {

// Every address in here is 127.0.0.1: the server below, or a port nobody listens on.
class CurlNetBackendTest : public ::testing::Test {
  protected:
    // Routes are registered before start(), because the server thread reads the table without a
    // lock.
    void SetUp() override {
        server.route("/ok", {200, "sunwire", {}});
        server.route("/broken", {500, "oops", {}});
        server.route("/moved", {302, "", "/ok"});
        server.route("/to-file", {302, "", "file:///etc/hostname"});
        ASSERT_TRUE(server.start());
        net.setBackend(curl);
    }

    // Plays the part of the frame loop: replies arrive in beginFrame, on this thread.
    WebRequest fetch(const std::string& url) {
        WebRequest request = WebRequest::get(url);
        request.setTimeout(5.0f);
        request.send();
        // At 5 ms or more per turn, this waits at least five seconds, about as long as the
        // request's own timeout. The loop can also end with the request unfinished, which is why
        // callers check isDone().
        for (int i = 0; i < 1000 && !request.isDone(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            net.beginFrame();
        }
        return request;
    }

    // Members are destroyed in reverse order: net goes before the backend it was given, and the
    // server goes last.
    LocalHttpServer server;
    CurlNetBackend curl;
    NetSystem net;
};

TEST_F(CurlNetBackendTest, RepliesFromALocalServer) {
    struct Case {
        const char* path;
        WebResult result;
        long code;
        const char* text;
    };
    // For the failing cases the text column is not compared; those only need a non-empty error.
    const Case cases[] = {
        {"/ok", WebResult::Success, 200, "sunwire"},
        {"/missing", WebResult::ProtocolError, 404, ""},
        {"/broken", WebResult::ProtocolError, 500, ""},
        {"/moved", WebResult::Success, 200, "sunwire"},  // http redirects are followed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const WebRequest request = fetch(server.url(c.path));
        ASSERT_TRUE(request.isDone());
        EXPECT_EQ(request.result(), c.result);
        EXPECT_EQ(request.responseCode(), c.code);
        if (c.result == WebResult::Success) {
            EXPECT_EQ(request.text(), c.text);
        } else {
            EXPECT_FALSE(request.error().empty());
        }
    }
}

TEST_F(CurlNetBackendTest, ARefusedConnectionIsAConnectionError) {
    // Starting and stopping a second server yields a port number that was free a moment ago, so
    // the connection should be refused at once instead of timing out.
    LocalHttpServer closed;
    ASSERT_TRUE(closed.start());
    const std::string url = closed.url("/ok");
    closed.stop();  // the port is free again: nothing listens there
    const WebRequest request = fetch(url);
    ASSERT_TRUE(request.isDone());
    EXPECT_EQ(request.result(), WebResult::ConnectionError);
    // No HTTP response arrived, so there is no status and the code stays 0.
    EXPECT_EQ(request.responseCode(), 0);
    EXPECT_FALSE(request.error().empty());
}

TEST_F(CurlNetBackendTest, OnlyHttpAddressesAreFetched) {
    for (const std::string url :
         {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "127.0.0.1/ok", ""}) {
        SCOPED_TRACE(url);
        const WebRequest request = fetch(url);
        ASSERT_TRUE(request.isDone());
        EXPECT_EQ(request.result(), WebResult::ConnectionError);
    }
    // The count must rise by exactly one: the first request reaches the server, and the redirect
    // target is refused without another request to it. The server counts before it replies, so the
    // number is up to date once fetch() returns.
    const int before = server.requestCount();
    const WebRequest redirected = fetch(server.url("/to-file"));
    EXPECT_EQ(redirected.result(), WebResult::ConnectionError);  // no redirect to file://
    EXPECT_EQ(server.requestCount(), before + 1);
    // The scheme is matched without regard to case.
    EXPECT_TRUE(CurlNetBackend::isHttpUrl("HTTPS://127.0.0.1/"));
}

}  // namespace
}  // namespace engine
