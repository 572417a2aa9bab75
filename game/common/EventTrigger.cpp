/*
 * Relays each ActionPerform call to the listeners in onActionPerform, passing no arguments.
 */
#include "game/common/EventTrigger.h"

void EventTrigger::ActionPerform() {
    onActionPerform.invoke();
}
