/*
 * Keeps RenderRegistry in step with this light's enable and disable calls.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

void Light::onEnable() {
    RenderRegistry::add(*this);
}

void Light::onDisable() {
    RenderRegistry::remove(*this);
}

}  // namespace engine
