#pragma once

namespace app {

// Logging out, Ctrl+C and `kill` end the desktop game the way closing its window does: the loop
// sees the request at its next turn and quits, flushing and syncing the saved progress. The
// handler only records that a signal came; everything else happens on the loop.
class QuitSignals {
  public:
    // SIGTERM, SIGINT and SIGHUP.
    static void install();
    static bool received();
    // Forgets a signal already seen (for tests that end one game and start another).
    static void clear();
};

}  // namespace app
