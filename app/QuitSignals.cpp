#include "app/QuitSignals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace app {

namespace {

volatile std::sig_atomic_t quitRequested = 0;

void onQuitSignal(int) {
    quitRequested = 1;
}

}  // namespace

void QuitSignals::install() {
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted waits return early; the loop checks the flag at its next turn either way.
    action.sa_flags = 0;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

bool QuitSignals::received() {
    return quitRequested != 0;
}

void QuitSignals::clear() {
    quitRequested = 0;
}

}  // namespace app
