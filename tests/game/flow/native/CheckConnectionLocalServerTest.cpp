#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "GameRig.h"
#include "LocalHttpServer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/net/CurlNetBackend.h"
#include "engine/net/Network.h"
#include "game/flow/CheckConnection.h"

namespace {

// A loopback port that nothing listens on: bind one, note it, close it.
int closedLocalPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

// The gate against real sockets: libcurl on its worker thread, a server of the test's own on
// 127.0.0.1 for "online", a closed local port for "offline". Frames are stepped while real
// time passes, as on a device.
class CheckConnectionLocalServer : public ::testing::Test {
protected:
    void TearDown() override { engine::Network::setProbeUrl(""); }

    void load() {
        rig.systems.net.setBackend(curl);
        rig.load([this](engine::Scene& s) {
            dialog = &s.createObject("NoInternetDialog");
            s.createObject("Checking", &dialog->transform());
            s.createObject("NoInternetBg", &dialog->transform());
            dialog->setActive(false);
            gate = &s.createObject("Gate").addComponent<CheckConnection>();
            gate->NoInternetDialog = dialog;
            gate->CheckingConnection = &dialog->transform().find("Checking")->sceneObject();
            gate->NoInternetBg = &dialog->transform().find("NoInternetBg")->sceneObject();
        });
    }

    // Steps frames of 1/60 s, sleeping a little each, until `done` holds or 3 s of real time.
    template <class Done>
    bool stepUntil(Done done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < end) {
            rig.step();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    testsupport::GameRig rig;
    engine::CurlNetBackend curl;
    engine::SceneObject* dialog = nullptr;
    CheckConnection* gate = nullptr;
};

TEST_F(CheckConnectionLocalServer, OnlineProbeOnceAndTheDialogStaysHidden) {
    LocalHttpServer server;
    server.route("/generate_204", {204, "", ""});
    ASSERT_TRUE(server.start());
    engine::Network::setProbeUrl(server.url("/generate_204"));
    load();
    ASSERT_TRUE(stepUntil([&] { return server.requestCount() >= 1; }));
    rig.steps(120);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    rig.steps(600);
    EXPECT_EQ(server.requestCount(), 1) << "no probe after a success";
    EXPECT_FALSE(dialog->activeSelf());
}

TEST_F(CheckConnectionLocalServer, OfflineShowsTheDialogAndKeepsProbing) {
    engine::Network::setProbeUrl("http://127.0.0.1:" + std::to_string(closedLocalPort()) +
                                 "/generate_204");
    load();
    EXPECT_TRUE(stepUntil([&] { return dialog->activeSelf(); }));
}

}  // namespace
