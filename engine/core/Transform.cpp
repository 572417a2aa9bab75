/*
 * Computes world poses from local values by walking the parent chain, and turns world values back
 * into local ones for the setters. Nothing is cached, so a change to a parent shows in its
 * descendants at the next read. The parent pointer and the parent's child list describe the same
 * link and must change together; setParent and detachFromParent do that.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// A zero divisor gives 0 instead of infinity or NaN, so an axis flattened by scale 0 maps back to
// 0.
Vector3 divideSafe(const Vector3& a, const Vector3& b) {
    auto div = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
}  // namespace

Vector3 Transform::position() const {
    return parent_ != nullptr ? parent_->transformPoint(localPosition_) : localPosition_;
}

// Parents multiply from the left, so the object's own rotation applies first and the root's last.
Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        q = t->localRotation_ * q;
    }
    return q;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        s = Vector3::scale(s, t->localScale_);
    }
    return s;
}

// The local position lives in the parent's space, so the parent does the conversion, not this
// transform.
void Transform::setPosition(const Vector3& world) {
    localPosition_ = parent_ != nullptr ? parent_->inverseTransformPoint(world) : world;
}

void Transform::setRotation(const Quaternion& world) {
    localRotation_ = parent_ != nullptr ? (parent_->rotation().inverse() * world).normalized()
                                        : world.normalized();
}

void Transform::setPositionAndRotation(const Vector3& world, const Quaternion& rotation) {
    setPosition(world);
    setRotation(rotation);
}

Vector3 Transform::forward() const {
    return rotation() * Vector3::forward();
}
Vector3 Transform::right() const {
    return rotation() * Vector3::right();
}
Vector3 Transform::up() const {
    return rotation() * Vector3::up();
}

// Below a distance of about 1e-6 (1e-12 squared) there is no usable direction, and the rotation
// stays as it is.
void Transform::lookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 direction = target - position();
    if (direction.sqrMagnitude() < 1e-12f) {
        return;
    }
    setRotation(Quaternion::lookRotation(direction, worldUp));
}

void Transform::lookAt(const Transform& target, const Vector3& worldUp) {
    lookAt(target.position(), worldUp);
}

void Transform::translate(const Vector3& offset, Space space) {
    const Vector3 world = space == Space::Self ? transformDirection(offset) : offset;
    setPosition(position() + world);
}

// Multiplying on the right turns about the object's own axes, on the left about the world axes.
void Transform::rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion turn = Quaternion::euler(eulerDegrees);
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * turn);
    } else {
        setRotation(turn * rotation());
    }
}

// Swings the offset from the point and turns the object by the same amount: 180 degrees about y
// through the origin takes (1, 0, 0) to (-1, 0, 0).
void Transform::rotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion turn = Quaternion::angleAxis(degrees, axis);
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

// Each level scales, then rotates, then translates. With scale 2, no rotation and position (5, 0,
// 0), the local point (1, 0, 0) becomes (7, 0, 0) in the parent.
Vector3 Transform::transformPoint(const Vector3& local) const {
    Vector3 p = local;
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        p = t->localRotation_ * Vector3::scale(t->localScale_, p) + t->localPosition_;
    }
    return p;
}

// Undoes transformPoint from the root down: the recursion first brings the point into the parent's
// space, then this level subtracts, unrotates and divides. In the example above, (7 - 5) / 2 gives
// 1 again.
Vector3 Transform::inverseTransformPoint(const Vector3& world) const {
    const Vector3 inParent = parent_ != nullptr ? parent_->inverseTransformPoint(world) : world;
    return divideSafe(localRotation_.inverse() * (inParent - localPosition_), localScale_);
}

Vector3 Transform::transformDirection(const Vector3& local) const {
    return rotation() * local;
}

Vector3 Transform::inverseTransformDirection(const Vector3& world) const {
    return rotation().inverse() * world;
}

// The same walk as transformPoint without the translations, so the result does not depend on where
// the objects are.
Vector3 Transform::transformVector(const Vector3& local) const {
    Vector3 v = local;
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        v = t->localRotation_ * Vector3::scale(t->localScale_, v);
    }
    return v;
}

Vector3 Transform::inverseTransformVector(const Vector3& world) const {
    const Vector3 inParent = parent_ != nullptr ? parent_->inverseTransformVector(world) : world;
    return divideSafe(localRotation_.inverse() * inParent, localScale_);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

// Unlinks both sides but leaves the local values and the activation state alone; setParent takes
// care of those.
void Transform::detachFromParent() {
    if (parent_ == nullptr) {
        return;
    }
    std::erase(parent_->children_, this);
    parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // A cycle would make every walk up the parents endless, so this is checked before any link
    // changes.
    if (parent != nullptr && (parent == this || parent->isChildOf(*this))) {
        Log::error("cannot make '" + object_->name() + "' a child of itself or of its own child");
        return;
    }
    // The world pose and the active state depend on the old chain, so they must be read before
    // detaching.
    const bool wasActive = object_->activeInHierarchy();
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        // Dividing by the new parent's world scale keeps the product: world scale 6 under a parent
        // of scale 2 gives local scale 3. An axis where the parent has scale 0 gets 0.
        localScale_ =
            parent_ != nullptr ? divideSafe(worldScale, parent_->lossyScale()) : worldScale;
    }
    // Moving between active and inactive parents can change the effective state without any call
    // on the object itself.
    if (wasActive != object_->activeInHierarchy()) {
        object_->refreshActivation();
    }
}

size_t Transform::siblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) -
                               siblings.begin());
}

// The index counts positions after this transform is taken out: in [A, B, C], moving A to 1 gives
// [B, A, C]. Larger indices are cut to the end, which setAsLastSibling relies on.
void Transform::setSiblingIndex(size_t index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::setAsLastSibling() {
    if (parent_ != nullptr) {
        setSiblingIndex(parent_->children_.size());
    }
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

// Names may repeat among siblings, so a match whose subtree lacks the rest of the path does not
// end the search; the next sibling of that name is tried.
Transform* Transform::find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->object_->name() != head) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return child;
        }
        if (Transform* deeper = child->find(path.substr(slash + 1))) {
            return deeper;
        }
    }
    return nullptr;
}

}  // namespace engine
