#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SmallObjectPool.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class SceneObject;

enum class Space { World, Self };

// Position, rotation and scale of a scene object relative to its parent, with the parent and
// the ordered children. World values are derived on demand by walking up the parents, so they
// are never stale; hierarchies in this game are a few levels deep.
// A Transform lives exactly as long as its scene object; Ref<Transform> is safe to keep.
class Transform : public Tracked {
  public:
    explicit Transform(SceneObject& owner) : object_(&owner) {}

    SceneObject& sceneObject() const { return *object_; }

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void setLocalPosition(const Vector3& p) { localPosition_ = p; }
    void setLocalRotation(const Quaternion& q) { localRotation_ = q.normalized(); }
    void setLocalScale(const Vector3& s) { localScale_ = s; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(const Vector3& degrees) {
        setLocalRotation(Quaternion::euler(degrees));
    }

    Vector3 position() const;
    Quaternion rotation() const;
    // World scale as the product of the scales up the chain (rotation ignored).
    Vector3 lossyScale() const;
    void setPosition(const Vector3& world);
    void setRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vector3& degrees) { setRotation(Quaternion::euler(degrees)); }
    void setPositionAndRotation(const Vector3& world, const Quaternion& rotation);

    // The object's axes in world space: +z, +x, +y of its rotation.
    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    // Turns the object so its forward axis points at `target`, its up toward `worldUp`.
    void lookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
    void lookAt(const Transform& target, const Vector3& worldUp = Vector3::up());
    void translate(const Vector3& offset, Space space = Space::Self);
    void rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void rotateAround(const Vector3& point, const Vector3& axis, float degrees);

    // Conversions between this object's local space and world space. Points carry position,
    // rotation and scale; directions only rotation; vectors rotation and scale.
    Vector3 transformPoint(const Vector3& local) const;
    Vector3 inverseTransformPoint(const Vector3& world) const;
    Vector3 transformDirection(const Vector3& local) const;
    Vector3 inverseTransformDirection(const Vector3& world) const;
    Vector3 transformVector(const Vector3& local) const;
    Vector3 inverseTransformVector(const Vector3& world) const;

    Transform* parent() const { return parent_; }
    Transform& root();
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local values
    // are kept and the world pose follows the new parent. nullptr makes it a root. A parent
    // that is this object or one of its descendants is refused (and logged).
    void setParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform& child(size_t index) const { return *children_[index]; }
    // Pooled: the lists of a torn-down level serve the next one.
    using ChildList = std::vector<Transform*, PoolAllocator<Transform*>>;
    const ChildList& children() const { return children_; }
    size_t siblingIndex() const;
    void setSiblingIndex(size_t index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    bool isChildOf(const Transform& ancestor) const;
    // Finds a direct child by name, or a path of names separated by '/'.
    Transform* find(std::string_view path) const;

  private:
    friend class SceneObject;
    friend class Scene;
    void detachFromParent();

    SceneObject* object_;
    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    ChildList children_;
};

}  // namespace engine
