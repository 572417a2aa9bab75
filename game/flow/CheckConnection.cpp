/*
 * Runs a probe loop on routines: each probe reports to one handler, which ends the loop on success
 * or starts the next probe, at once or after a wait. The probing and connected flags, the failure
 * count and the id of the pending wait are the shared state that keeps automatic and requested
 * probes from overlapping. The dialog button and the reachability log stand beside the loop and
 * never start a probe.
 */
#include "game/flow/CheckConnection.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/net/Network.h"
#include "engine/net/WebRequest.h"

void CheckConnection::onStart() {
    checkForConnectivity();
}

void CheckConnection::checkForConnectivity() {
    // Set before the routine starts, so a ProbeNow call arriving during the routine's first
    // end-of-frame wait already sees a probe under way.
    probing_ = true;
    startRoutine(checkInternetConnection());
}

void CheckConnection::ProbeNow() {
    if (probing_ || connected_) {
        return;
    }
    // Without this the old wait would run out later and send a second probe beside the new one.
    stopRoutine(wait_);
    checkForConnectivity();
}

engine::Routine CheckConnection::checkInternetConnection() {
    // Only whether it answered matters; the body is dropped with the request.
    engine::WebRequest probe = engine::WebRequest::get(engine::Network::probeUrl());
    co_await engine::endOfFrame();
    co_await probe.send();
    onProbeFinished(probe.result() == engine::WebRequest::Result::Success);
}

void CheckConnection::onProbeFinished(bool connected) {
    // Must come before the retry below, which sets the flag again; clearing it afterwards would
    // hide the new probe from ProbeNow.
    probing_ = false;
    if (connected) {
        connected_ = true;
        if (NoInternetDialog && NoInternetDialog->activeInHierarchy()) {
            NoInternetDialog->setActive(false);
        }
        return;
    }
    if (NoInternetDialog && !NoInternetDialog->activeInHierarchy()) {
        NoInternetDialog->setActive(true);
    }
    // Failures 1 and 2 retry at once; failure 3 makes the test 3 < 3 false and starts the wait.
    // The count never drops, so each later failure waits too.
    ++calls;
    if (calls < kFailuresBeforeWaiting) {
        checkForConnectivity();
        return;
    }
    wait_ = startRoutine(WaitForTime());
}

engine::Routine CheckConnection::WaitForTime() {
    co_await engine::endOfFrame();
    co_await engine::waitSeconds(kRetryWaitSeconds);
    checkForConnectivity();
}

void CheckConnection::QuitGame() {
    startRoutine(ConnectionStatus());
}

engine::Routine CheckConnection::ConnectionStatus() {
    co_await engine::endOfFrame();
    co_await engine::waitSeconds(engine::Random::global().range(4.0f, 5.1f));
    // The dialog is looked at only after the delay, so a probe that succeeded meanwhile leaves
    // nothing to restore.
    if (!NoInternetDialog || !NoInternetDialog->activeInHierarchy()) {
        co_return;
    }
    if (NoInternetBg) {
        NoInternetBg->setActive(true);
    }
    if (CheckingConnection) {
        CheckingConnection->setActive(false);
    }
}

void CheckConnection::CheckUpdate() {
    engine::Log::info("Internet : " + m_ReachabilityText);
    switch (engine::Network::reachability()) {
        case engine::Reachability::NotReachable:
            m_ReachabilityText = "Not Reachable.";
            break;
        case engine::Reachability::ViaCarrier:
            m_ReachabilityText = "Reachable via carrier data network.";
            break;
        case engine::Reachability::ViaLocalArea:
            m_ReachabilityText = "Reachable via Local Area Network.";
            break;
    }
}
