/*
 * Points a copied hand's references at the copy's own objects.
 */
#include "game/grid/WireHandle.h"

void WireHandle::onCopied(const engine::CopyMap& map) {
    map.remap(ropEnd);
    map.remap(playerHand);
    map.remap(rope);
}
