// The page players get: no test hooks (see WebTestHooks.h).
#include "app/WebTestHooks.h"

void WebTestHooks::install(engine::WebApp&) {}

void WebTestHooks::appendState(std::string&) {}
