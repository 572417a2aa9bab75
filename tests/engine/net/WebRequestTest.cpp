/*
 * Tests web requests without a network by scripting the replies of a fake backend. HeadlessRunner
 * advances frames one at a time, and NetSystem, added to its engine, hands out replies as those
 * frames pass. The two components record the frame in which they notice a reply, one by awaiting
 * the request and the other by polling it. The tests can therefore state exactly when a result
 * becomes visible, as well as what it holds.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/net/FakeNetBackend.h"
#include "engine/net/NetSystem.h"
#include "engine/net/Network.h"
#include "engine/net/WebRequest.h"

namespace engine {
namespace {

const char* const kProbe = "http://127.0.0.1:1/probe";

// Probes the way the game's internet gate does: make the request, wait for the end of the
// frame, send it, wait for it to finish.
struct Prober : Component {
    // Frame 0 stands for "has not happened yet"; the first step is frame 1.
    uint64_t sentFrame = 0;
    uint64_t resumedFrame = 0;
    WebResult result = WebResult::InProgress;
    long code = -1;
    std::string text;

    void onStart() override { startRoutine(probe()); }
    Routine probe() {
        // The request is a local of the coroutine, so it lives exactly as long as the routine's
        // frame does.
        WebRequest request = WebRequest::get(kProbe);
        co_await endOfFrame();
        sentFrame = Time::frameCount();
        // Execution stops here until the request is done, so the lines below run in the frame that
        // delivers the reply.
        co_await request.send();
        resumedFrame = Time::frameCount();
        result = request.result();
        code = request.responseCode();
        text = request.text();
    }
};

// Polls instead, recording the frame step in which it first sees the reply.
struct Poller : Component {
    WebRequest request;
    uint64_t doneFrame = 0;
    void onFrame() override {
        // The zero test keeps the first frame; without it each later frame would overwrite the
        // record.
        if (doneFrame == 0 && request.isDone()) {
            doneFrame = Time::frameCount();
        }
    }
};

class WebRequestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        net.setBackend(fake);
        runner.engine().addSystem(net);
    }
    // Reachability is static state shared by all tests in the process, so it is put back to the
    // value the settings test expects to find at its start.
    void TearDown() override { Network::setReachability(Reachability::ViaLocalArea); }

    Prober& startProber() {
        Prober* prober = nullptr;
        // The pointer is filled by the callback, which has to run within load() because it is
        // dereferenced right after.
        runner.load(
            [&](Scene& scene) { prober = &scene.createObject("gate").addComponent<Prober>(); });
        return *prober;
    }

    // The runner is declared last and so destroyed first, while the system and backend its engine
    // uses still exist.
    FakeNetBackend fake;
    NetSystem net;
    HeadlessRunner runner;
};

TEST_F(WebRequestTest, AFakeReplyResumesTheRoutineOnTheMainThreadInItsFrame) {
    // The reply is due 3 frames after sending. Sent at the end of frame 1, it is still pending in
    // frame 3 and resumes the routine in frame 4.
    fake.script(kProbe, FakeNetBackend::Reply::ok("pong", 3));
    Prober& prober = startProber();
    runner.step();
    ASSERT_EQ(prober.sentFrame, 1u);
    runner.steps(2);
    EXPECT_EQ(prober.resumedFrame, 0u);  // two frames after sending: still waiting
    EXPECT_EQ(prober.result, WebResult::InProgress);
    runner.step();
    EXPECT_EQ(prober.resumedFrame, 4u);
    EXPECT_EQ(prober.result, WebResult::Success);
    EXPECT_EQ(prober.code, 200);
    EXPECT_EQ(prober.text, "pong");
    EXPECT_EQ(fake.requestCount(kProbe), 1);
    EXPECT_EQ(net.inFlightCount(), 0u);
}

TEST_F(WebRequestTest, RepliesCarryTheirOutcome) {
    struct Case {
        const char* what;
        bool scripted;
        FakeNetBackend::Reply reply;
        WebResult result;
        long code;
    };
    const Case cases[] = {
        {"offline", false, {}, WebResult::ConnectionError, 0},
        {"404", true, FakeNetBackend::Reply::status(404), WebResult::ProtocolError, 404},
        {"refused", true, FakeNetBackend::Reply::connectionError(), WebResult::ConnectionError, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one address, so the script of the previous case is removed first. The
        // offline case relies on there being none.
        fake.clearScripts();
        if (c.scripted) {
            fake.script(kProbe, c.reply);
        }
        WebRequest request = WebRequest::get(kProbe);
        request.send();
        // Even a request that is going to fail is not finished inside send(); its outcome arrives
        // with the next step.
        EXPECT_FALSE(request.isDone());
        runner.step();
        ASSERT_TRUE(request.isDone());
        EXPECT_EQ(request.result(), c.result);
        EXPECT_EQ(request.responseCode(), c.code);
        // Checks both directions: success leaves the error empty, and any other result fills it.
        EXPECT_EQ(request.result() == WebResult::Success, request.error().empty());
    }
}

TEST_F(WebRequestTest, ADelayInSecondsCountsRealTimeAndIsSeenFromTheFrameStep) {
    fake.script(kProbe, FakeNetBackend::Reply::ok("late").afterSeconds(0.5f));
    Poller* poller = nullptr;
    runner.load([&](Scene& scene) { poller = &scene.createObject("p").addComponent<Poller>(); });
    poller->request = WebRequest::get(kProbe);
    poller->request.send();
    // With the time scale at 0, scaled time stands still, so the delay can only run out if it
    // counts real time. Four steps of 0.1 s make 0.4 s, still short of 0.5; the fifth reaches it.
    Time::setTimeScale(0.0f);
    runner.steps(4, 0.1f);
    EXPECT_EQ(poller->doneFrame, 0u);
    runner.step(0.1f);
    // The scale is global, so it is restored for the tests that follow.
    Time::setTimeScale(1.0f);
    // Seeing the reply in frame 5 itself means it was delivered before onFrame ran in that step.
    EXPECT_EQ(poller->doneFrame, 5u);
    EXPECT_EQ(poller->request.text(), "late");
}

TEST_F(WebRequestTest, AStoppedRoutineDropsItsReplyQuietly) {
    fake.script(kProbe, FakeNetBackend::Reply::ok("pong", 2));
    Prober& prober = startProber();
    runner.step();
    // The request went out in frame 1 and is due in frame 3. Deactivating the object in between
    // stops the routine, and the three further steps go past the due frame: nothing resumes, and
    // no request is left in flight.
    prober.sceneObject().setActive(false);
    runner.steps(3);
    EXPECT_EQ(prober.resumedFrame, 0u);
    EXPECT_EQ(net.inFlightCount(), 0u);
}

// This test uses no fixture, so no system exists to deliver a reply later. The request has to
// finish inside send(), or a waiting caller would hang.
TEST(WebRequest, WithoutANetworkSystemARequestFailsAtOnce) {
    WebRequest request = WebRequest::get("http://127.0.0.1:1/");
    request.send();
    ASSERT_TRUE(request.isDone());
    EXPECT_EQ(request.result(), WebResult::ConnectionError);
}

TEST(Network, ReachabilityAndProbeAddressAreSettings) {
    EXPECT_EQ(Network::reachability(), Reachability::ViaLocalArea);
    Network::setReachability(Reachability::NotReachable);
    EXPECT_EQ(Network::reachability(), Reachability::NotReachable);
    Network::setReachability(Reachability::ViaLocalArea);
    EXPECT_TRUE(Network::probeUrl().empty());
    Network::setProbeUrl("http://127.0.0.1:8080/");
    EXPECT_EQ(Network::probeUrl(), "http://127.0.0.1:8080/");
    // Cleared again because the address is static and this test itself expects it to be empty at
    // the start.
    Network::setProbeUrl("");
}

}  // namespace
}  // namespace engine
