#pragma once

#include "engine/core/Component.h"

// How level content ends its level. A level ends at most once, and only from BeforePlay,
// Play or Closed.
class LevelPassFail : public engine::Component {
  public:
    void ExplicitWin();
    void ExplicitFail();
};
