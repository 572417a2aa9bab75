#pragma once

#include <vector>

namespace engine {

class Camera;
class Renderer;
class Light;
class ParticleSystem;
class VirtualCamera;

// The live things a drawing backend walks each frame, each list in the order the things became
// active and enabled. Components add themselves in onEnable and leave in onDisable, so a list
// never holds a destroyed or inactive one. The lists keep their capacity, so switching things
// on and off once warm allocates nothing.
class RenderRegistry {
  public:
    static const std::vector<Camera*>& cameras() { return cameras_; }
    static const std::vector<Renderer*>& renderers() { return renderers_; }
    static const std::vector<Light*>& lights() { return lights_; }
    static const std::vector<ParticleSystem*>& particleSystems() { return particleSystems_; }
    static const std::vector<VirtualCamera*>& virtualCameras() { return virtualCameras_; }

    static void add(Camera& camera) { addTo(cameras_, &camera); }
    static void remove(Camera& camera) { removeFrom(cameras_, &camera); }
    static void add(Renderer& renderer) { addTo(renderers_, &renderer); }
    static void remove(Renderer& renderer) { removeFrom(renderers_, &renderer); }
    static void add(Light& light) { addTo(lights_, &light); }
    static void remove(Light& light) { removeFrom(lights_, &light); }
    static void add(ParticleSystem& system) { addTo(particleSystems_, &system); }
    static void remove(ParticleSystem& system) { removeFrom(particleSystems_, &system); }
    static void add(VirtualCamera& camera) { addTo(virtualCameras_, &camera); }
    static void remove(VirtualCamera& camera) { removeFrom(virtualCameras_, &camera); }

  private:
    template <class T>
    static void addTo(std::vector<T*>& list, T* item) {
        for (T* existing : list) {
            if (existing == item) {
                return;
            }
        }
        list.push_back(item);
    }
    // Keeps the order of the rest: drawing order must not depend on who left.
    template <class T>
    static void removeFrom(std::vector<T*>& list, T* item) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] == item) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    static inline std::vector<Camera*> cameras_;
    static inline std::vector<Renderer*> renderers_;
    static inline std::vector<Light*> lights_;
    static inline std::vector<ParticleSystem*> particleSystems_;
    static inline std::vector<VirtualCamera*> virtualCameras_;
};

}  // namespace engine
