/*
 * Advances rigid bodies by one fixed step and turns the overlaps of their colliders into trigger
 * and collision calls. Each step rebuilds flat lists of bodies, collider entries and pairs that
 * refer to each other by index, so the stages in physicsStep() depend on their order. The solver
 * moves the cached collider shapes and its own body copies; transforms of dynamic bodies get the
 * result once it is done. Contact records outlive the step, and merging the old list with the new
 * one yields the events. Queries read the same cached shapes through a grid, except raycast, which
 * walks the enabled colliders.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactGeometry.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

PhysicsWorld* currentWorld = nullptr;

// The range test comes first because shifting a 32-bit value by 32 or more is undefined. With mask
// 5 (binary 101), layer 2 passes and layer 1 does not.
bool onMask(uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && ((mask >> static_cast<uint32_t>(layer)) & 1u) != 0;
}

// Zeroes the components of v along the frozen world axes.
Vector3 keepFree(Vector3 v, uint32_t constraints, uint32_t xBit, uint32_t yBit, uint32_t zBit) {
    if ((constraints & xBit) != 0) {
        v.x = 0.0f;
    }
    if ((constraints & yBit) != 0) {
        v.y = 0.0f;
    }
    if ((constraints & zBit) != 0) {
        v.z = 0.0f;
    }
    return v;
}

// Used on velocities and on solver pushes alike, so a frozen axis neither gains speed nor gets
// shoved by a contact.
Vector3 freePosition(Vector3 v, uint32_t constraints) {
    return keepFree(v, constraints, freeze::kPositionX, freeze::kPositionY, freeze::kPositionZ);
}

Vector3 freeRotation(Vector3 v, uint32_t constraints) {
    return keepFree(v, constraints, freeze::kRotationX, freeze::kRotationY, freeze::kRotationZ);
}

// Boxes overlap when the centres are no further apart than the summed extents on all three axes;
// exact touching counts. With centres 2 apart on x, extents 1 and 0.995 and a margin of 0.01, x
// passes because 2 <= 2.005.
bool boundsOverlap(const Bounds& a, const Bounds& b, float margin) {
    const Vector3 d = a.center - b.center;
    const Vector3 r = a.extents + b.extents;
    return std::fabs(d.x) <= r.x + margin && std::fabs(d.y) <= r.y + margin &&
           std::fabs(d.z) <= r.z + margin;
}

void callAll(SceneObject& object, const auto& call) {
    // Index loop: a call may add components to the object.
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.componentAt(i);
        // Tested right before each call, so a component that an earlier call disabled in this same
        // loop is skipped.
        if (c.isActiveAndEnabled()) {
            call(c);
        }
    }
}

}  // namespace

// Worlds nest like a stack: the new one becomes current and remembers the one it covers, which the
// destructor brings back. All layers collide until setLayerCollision() says otherwise.
PhysicsWorld::PhysicsWorld() : outer_(currentWorld) {
    layerMatrix_.fill(kAllLayers);
    currentWorld = this;
    reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
    if (currentWorld == this) {
        currentWorld = outer_;
    }
}

PhysicsWorld* PhysicsWorld::current() {
    return currentWorld;
}

// The sizes are estimates per collider: 256 colliders give room for 72 bodies, 1024 pairs and 512
// contact records per list. Events get twice the room of one record list, since diffContacts()
// makes at most one event per old or new record.
void PhysicsWorld::reserve(size_t colliders) {
    entries_.reserve(colliders);
    bodyEntryNext_.reserve(colliders);
    bodyObjects_.reserve(colliders / 4 + 8);
    bodyEntries_.reserve(colliders);
    bodies_.reserve(colliders / 4 + 8);
    pairs_.reserve(colliders * 4);
    previous_.reserve(colliders * 2);
    current_.reserve(colliders * 2);
    events_.reserve(colliders * 4);
}

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) {
        return;
    }
    // Both rows are changed so the matrix stays symmetric; layersCollide() reads only one row and
    // relies on that.
    const uint32_t bitA = 1u << static_cast<uint32_t>(layerA);
    const uint32_t bitB = 1u << static_cast<uint32_t>(layerB);
    auto& rowA = layerMatrix_[static_cast<size_t>(layerA)];
    auto& rowB = layerMatrix_[static_cast<size_t>(layerB)];
    rowA = collide ? (rowA | bitB) : (rowA & ~bitB);
    rowB = collide ? (rowB | bitA) : (rowB & ~bitA);
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= 32) {
        return false;
    }
    return onMask(layerMatrix_[static_cast<size_t>(layerA)], layerB);
}

// Forgets the contacts of the old scene, so the next step sends no exits for them and reports
// whatever touches then as newly entered.
void PhysicsWorld::sceneLoaded() {
    previous_.clear();
    current_.clear();
}

void PhysicsWorld::physicsStep(float fixedDelta) {
    gatherBodies(fixedDelta);
    gatherColliders();
    findPairs();
    resolve();
    writeBodies();
    // Runs after the solver, so contacts are judged on the final shapes, and after writeBodies(),
    // so the components called from dispatch() see the final transforms and velocities.
    classify();
    diffContacts();
    dispatch();
    // The swap has to wait for dispatch(), because events hold indices into both lists. The stale
    // records now in current_ are cleared by the next classify().
    std::swap(previous_, current_);
}

void PhysicsWorld::gatherBodies(float dt) {
    bodies_.clear();
    for (Rigidbody* rb : Rigidbody::enabledBodies()) {
        Transform& t = rb->transform();
        BodyState state;
        state.body = rb;
        state.dynamic = !rb->isKinematic;
        state.constraints = rb->constraints;
        // Applied for both kinds of body before colliders are gathered, so their shapes are read
        // with the new rotation.
        if (rb->hasPendingRotation_) {
            t.setRotation(rb->pendingRotation_);
            rb->hasPendingRotation_ = false;
        }
        const Vector3 start = t.position();
        if (!state.dynamic) {
            state.position = rb->hasPendingPosition_ ? rb->pendingPosition_ : start;
            // A kinematic body is not integrated; its velocity is derived from the requested move
            // so that contacts see how fast it pushes. A move of 0.1 within 0.02 s gives 5 per
            // second, and without a pending move the result is zero.
            state.velocity = dt > 0.0f ? (state.position - start) / dt : Vector3::zero();
            state.moved = rb->hasPendingPosition_;
            rb->hasPendingPosition_ = false;
            // Acceleration gathered while kinematic is dropped, otherwise it would all be released
            // in the first step after the body turns dynamic.
            rb->pendingAcceleration_ = Vector3::zero();
            rb->pendingAngularAcceleration_ = Vector3::zero();
            if (state.moved) {
                t.setPosition(state.position);
            }
            bodies_.push_back(state);
            continue;
        }
        // A mass of zero or less gives inverse mass 0, which resolvePair() treats as immovable;
        // gravity and the ground still act on such a body.
        state.inverseMass = rb->mass > 0.0f ? 1.0f / rb->mass : 0.0f;
        Vector3 v = rb->velocity + rb->pendingAcceleration_ * dt;
        if (rb->useGravity) {
            v += gravity * dt;
        }
        // Drag 0.5 at 0.02 s keeps 99% of the velocity. The clamp makes a very large drag stop the
        // body instead of reversing it.
        v *= clamp01(1.0f - rb->drag * dt);
        v = freePosition(v, state.constraints);
        // A pending position replaces the integrated one for this step, while the velocity is
        // still updated and kept.
        if (rb->hasPendingPosition_) {
            state.position = rb->pendingPosition_;
            rb->hasPendingPosition_ = false;
        } else {
            // Uses the velocity just updated, not the old one (semi-implicit Euler), which stays
            // steadier than stepping with the old velocity.
            state.position = start + v * dt;
        }
        state.velocity = v;
        state.moved = true;
        // The transform must be set before gatherColliders() reads the world shapes from it. The
        // velocity stays in the state until writeBodies(), since the solver may still change it.
        t.setPosition(state.position);

        Vector3 w = rb->angularVelocity + rb->pendingAngularAcceleration_ * dt;
        w *= clamp01(1.0f - rb->angularDrag * dt);
        w = freeRotation(w, state.constraints);
        rb->angularVelocity = w;
        const float speed = w.magnitude();
        // Below this speed there is no usable axis to turn around. The factor turns radians into
        // degrees: about 3.1416 rad/s over 0.02 s is a turn of 3.6 degrees.
        if (speed > 1e-9f) {
            const float degrees = speed * dt * 57.29577951f;
            t.setRotation(Quaternion::angleAxis(degrees, w) * t.rotation());
        }
        rb->pendingAcceleration_ = Vector3::zero();
        rb->pendingAngularAcceleration_ = Vector3::zero();
        bodies_.push_back(state);
    }
}

void PhysicsWorld::gatherColliders() {
    // Bodies by object, so a collider finds the body it moves with in a few lookups; for two
    // bodies on one object the older one wins, as in a scan in body order.
    bodyObjects_.clear();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        bodyObjects_.emplace_back(&bodies_[i].body->sceneObject(), static_cast<int>(i));
    }
    // The order by object address serves only the binary search in bodyOf(), so it never affects
    // the order of results.
    std::sort(bodyObjects_.begin(), bodyObjects_.end());
    entries_.clear();
    for (Collider* c : Collider::enabledColliders()) {
        c->refreshShape();
        Entry entry;
        entry.collider = c;
        entry.key = c->creationOrder();
        entry.body = bodyOf(*c);
        entries_.push_back(entry);
    }
    indexBodyEntries();
}

// Climbs from the collider's object to the root and returns the first body found, so the nearest
// ancestor's body wins. Only enabled bodies are listed; a disabled one is passed over in favour of
// one higher up.
int PhysicsWorld::bodyOf(const Collider& collider) const {
    if (bodyObjects_.empty()) {
        return -1;
    }
    for (const Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
        const SceneObject* object = &t->sceneObject();
        // Index -1 sorts before every real body index, so the search lands on the lowest index
        // stored for this object.
        const auto found =
            std::lower_bound(bodyObjects_.begin(), bodyObjects_.end(), std::make_pair(object, -1));
        if (found != bodyObjects_.end() && found->first == object) {
            return found->second;
        }
    }
    return -1;
}

// The entries of each body in entry order, so pushing a body moves its shapes without a walk
// over every collider.
void PhysicsWorld::indexBodyEntries() {
    // A counting sort: counts are stored one slot late, then summed into start offsets. Bodies
    // with 2, 0 and 1 entries give 0,2,0,1 and then 0,2,2,3, so body 0 owns slots 0 to 1, body 1
    // none and body 2 slot 2.
    bodyEntryStart_.assign(bodies_.size() + 1, 0);
    for (const Entry& entry : entries_) {
        if (entry.body >= 0) {
            ++bodyEntryStart_[static_cast<size_t>(entry.body) + 1];
        }
    }
    for (size_t i = 0; i < bodies_.size(); ++i) {
        bodyEntryStart_[i + 1] += bodyEntryStart_[i];
    }
    bodyEntries_.resize(static_cast<size_t>(bodyEntryStart_.back()));
    std::vector<int>& next = bodyEntryNext_;
    // A copy of the starts serves as write cursors, because bodyEntryStart_ itself must stay
    // intact for pushBody().
    next.assign(bodyEntryStart_.begin(), bodyEntryStart_.end() - 1);
    for (size_t i = 0; i < entries_.size(); ++i) {
        const int body = entries_[i].body;
        if (body >= 0) {
            bodyEntries_[static_cast<size_t>(next[static_cast<size_t>(body)]++)] =
                static_cast<int>(i);
        }
    }
}

bool PhysicsWorld::wantsPair(const Entry& a, const Entry& b) const {
    if (a.body < 0 && b.body < 0) {
        return false;
    }
    // Colliders of one body move together and never meet. Two static ones, which also share the
    // index -1, were already turned away above.
    if (a.body == b.body) {
        return false;
    }
    if (!layersCollide(a.collider->sceneObject().layer(), b.collider->sceneObject().layer())) {
        return false;
    }
    // Must come before the test for a dynamic side, so that a trigger also reports kinematic
    // bodies.
    if (a.collider->isTrigger || b.collider->isTrigger) {
        return true;
    }
    const bool dynamicA = a.body >= 0 && bodies_[static_cast<size_t>(a.body)].dynamic;
    const bool dynamicB = b.body >= 0 && bodies_[static_cast<size_t>(b.body)].dynamic;
    return dynamicA || dynamicB;
}

void PhysicsWorld::findPairs() {
    pairs_.clear();
    // Without bodies nothing pairs; queries, if any, build their grid when they come.
    if (bodies_.empty()) {
        return;
    }
    // The margin lets solid pairs that are apart by no more than contactOffset through, which
    // classify() still counts as touching.
    const float margin = contactOffset;
    grid_.setCellSize(broadPhaseCellSize);
    grid_.begin(entries_.size());
    for (const Entry& entry : entries_) {
        // Colliders go in by entry order, so the indices the grid hands back below are indices
        // into entries_.
        grid_.add(entry.collider->bounds(), entry.body >= 0, margin);
    }
    grid_.finish();
    // Remembers which collider state the grid was built from. A push by the solver raises the
    // count, after which queryGrid() no longer hands out this grid.
    gridChanges_ = Collider::changes();
    grid_.forEachCandidatePair([&](uint32_t i, uint32_t j) {
        const Entry& first = entries_[i];
        const Entry& second = entries_[j];
        if (!boundsOverlap(first.collider->bounds(), second.collider->bounds(), margin) ||
            !wantsPair(first, second)) {
            return;
        }
        Pair pair;
        pair.a = static_cast<int>(std::min(i, j));
        pair.b = static_cast<int>(std::max(i, j));
        pair.trigger = first.collider->isTrigger || second.collider->isTrigger;
        pairs_.push_back(pair);
    });
    // Entries are in creation order, so this orders pairs by the colliders' creation.
    std::sort(pairs_.begin(), pairs_.end(),
              [](const Pair& x, const Pair& y) { return x.a < y.a || (x.a == y.a && x.b < y.b); });
}

// Whichever grid is returned, its indices are positions in Collider::enabledColliders(): both are
// filled in that list's order, and a change to the list raises the count and forces a rebuild.
const BroadPhaseGrid& PhysicsWorld::queryGrid() const {
    const uint64_t changes = Collider::changes();
    if (changes == gridChanges_) {
        return grid_;
    }
    if (changes != queryGridChanges_) {
        const std::vector<Collider*>& all = Collider::enabledColliders();
        queryGrid_.setCellSize(broadPhaseCellSize);
        queryGrid_.begin(all.size());
        for (const Collider* c : all) {
            queryGrid_.add(c->bounds(), true, 0.0f);
        }
        queryGrid_.finish();
        queryGridChanges_ = changes;
    }
    return queryGrid_;
}

// Shifts the body copy and its shapes at once, so later pairs of the same iteration are tested
// against the moved shapes. Relies on the ranges built by indexBodyEntries().
void PhysicsWorld::pushBody(int body, Vector3 offset) {
    BodyState& state = bodies_[static_cast<size_t>(body)];
    state.position += offset;
    const auto first = static_cast<size_t>(bodyEntryStart_[static_cast<size_t>(body)]);
    const auto last = static_cast<size_t>(bodyEntryStart_[static_cast<size_t>(body) + 1]);
    for (size_t k = first; k < last; ++k) {
        // The cached shape moves with the body; the transform follows in writeBodies().
        entries_[static_cast<size_t>(bodyEntries_[k])].collider->translateShape(offset);
    }
}

void PhysicsWorld::resolvePair(Pair& pair) {
    const Entry& ea = entries_[static_cast<size_t>(pair.a)];
    const Entry& eb = entries_[static_cast<size_t>(pair.b)];
    BodyState* a = ea.body >= 0 ? &bodies_[static_cast<size_t>(ea.body)] : nullptr;
    BodyState* b = eb.body >= 0 ? &bodies_[static_cast<size_t>(eb.body)] : nullptr;
    const float wa = a != nullptr && a->dynamic ? a->inverseMass : 0.0f;
    const float wb = b != nullptr && b->dynamic ? b->inverseMass : 0.0f;
    const float w = wa + wb;
    // Neither side can be moved, so there is nothing to solve; this also guards the divisions by w
    // below.
    if (w <= 0.0f) {
        return;
    }
    // Measured anew in each iteration, since earlier pushes may have opened or deepened this
    // overlap.
    const ShapeContact c =
        contact_geometry::shapeContact(ea.collider->worldShape(), eb.collider->worldShape());
    if (c.distance >= 0.0f) {
        return;
    }
    const Vector3 va = a != nullptr ? a->velocity : Vector3::zero();
    const Vector3 vb = b != nullptr ? b->velocity : Vector3::zero();
    // Kept from the first overlap only, before this pair's impulses reduce it, so components learn
    // how hard the two met.
    if (!pair.velocityTaken) {
        pair.relativeVelocity = va - vb;
        pair.velocityTaken = true;
    }
    const float depth = -c.distance;
    // Each side moves by its share of the inverse mass: at depth 0.2 with wa 1 and wb 0.25, a
    // moves 0.16 and b 0.04 the other way. What a frozen axis swallows is not handed to the other
    // side; a later iteration sees the overlap that remains.
    if (wa > 0.0f) {
        pushBody(ea.body, freePosition(c.normal * (depth * wa / w), a->constraints));
    }
    if (wb > 0.0f) {
        pushBody(eb.body, freePosition(c.normal * (-depth * wb / w), b->constraints));
    }
    // Inelastic: the approach speed along the normal is taken away, shared by mass.
    const float approach = Vector3::dot(va - vb, c.normal);
    // The normal points from b to a, so a negative value means closing in. Sides already parting
    // keep their velocities.
    if (approach >= 0.0f) {
        return;
    }
    // With an approach of -5 and w 1.25, j is 4: a gains 4 along the normal, b loses 1, and
    // together they cancel the 5.
    const float j = -approach / w;
    if (wa > 0.0f) {
        a->velocity = freePosition(a->velocity + c.normal * (j * wa), a->constraints);
    }
    if (wb > 0.0f) {
        b->velocity = freePosition(b->velocity - c.normal * (j * wb), b->constraints);
    }
    // Adds up over the iterations to the total impulse on a; deliver() flips the sign for b.
    pair.impulseA += c.normal * j;
}

void PhysicsWorld::resolveGround() {
    if (!groundEnabled) {
        return;
    }
    for (const Entry& entry : entries_) {
        if (entry.body < 0 || entry.collider->isTrigger) {
            continue;
        }
        BodyState& state = bodies_[static_cast<size_t>(entry.body)];
        if (!state.dynamic) {
            continue;
        }
        const Bounds& b = entry.collider->bounds();
        // The ground test uses the lowest point of the bounds. With the ground at 0, centre height
        // 0.3 and extent 0.5, that is -0.2 and the body is lifted by 0.2.
        const float lowest = b.center.y - b.extents.y;
        if (lowest >= groundHeight) {
            continue;
        }
        pushBody(entry.body, freePosition({0.0f, groundHeight - lowest, 0.0f}, state.constraints));
        if (state.velocity.y < 0.0f) {
            state.velocity.y = 0.0f;
        }
    }
}

void PhysicsWorld::resolve() {
    for (int iteration = 0; iteration < solverIterations; ++iteration) {
        for (Pair& pair : pairs_) {
            if (!pair.trigger) {
                resolvePair(pair);
            }
        }
        // Comes last in each iteration, so bodies that a pair pushed below the ground are lifted
        // again before the next round or the end.
        resolveGround();
    }
}

void PhysicsWorld::writeBodies() {
    for (BodyState& state : bodies_) {
        // Kinematic bodies already got their transform in gatherBodies(), and the solver does not
        // move them.
        if (!state.dynamic) {
            continue;
        }
        state.body->velocity = state.velocity;
        state.body->transform().setPosition(state.position);
    }
}

void PhysicsWorld::classify() {
    current_.clear();
    for (Pair& pair : pairs_) {
        const Entry& ea = entries_[static_cast<size_t>(pair.a)];
        const Entry& eb = entries_[static_cast<size_t>(pair.b)];
        const ShapeContact c =
            contact_geometry::shapeContact(ea.collider->worldShape(), eb.collider->worldShape());
        // A solid pair that was pushed apart rests at a distance near zero, and without the
        // tolerance rounding could break its contact from step to step. Triggers are never pushed,
        // so they need none.
        const float limit = pair.trigger ? 0.0f : contactOffset;
        if (c.distance > limit) {
            continue;
        }
        ContactRecord record;
        record.keyA = ea.key;
        record.keyB = eb.key;
        record.a = ea.collider;
        record.b = eb.collider;
        record.bodyA = ea.body >= 0 ? bodies_[static_cast<size_t>(ea.body)].body : nullptr;
        record.bodyB = eb.body >= 0 ? bodies_[static_cast<size_t>(eb.body)].body : nullptr;
        record.trigger = pair.trigger;
        record.contact = {c.point, c.normal, c.distance};
        // Pairs the solver never found overlapping, triggers among them, have no stored approach
        // velocity and use the velocities left after solving.
        if (pair.velocityTaken) {
            record.relativeVelocity = pair.relativeVelocity;
        } else {
            const Vector3 va =
                ea.body >= 0 ? bodies_[static_cast<size_t>(ea.body)].velocity : Vector3::zero();
            const Vector3 vb =
                eb.body >= 0 ? bodies_[static_cast<size_t>(eb.body)].velocity : Vector3::zero();
            record.relativeVelocity = va - vb;
        }
        record.impulseA = pair.impulseA;
        current_.push_back(record);
    }
}

// Merges two lists sorted by key pair. With old pairs (1,2), (1,5) and new pairs (1,5), (3,4), the
// result is an exit for (1,2) if it was a trigger, a stay for (1,5) and an enter for (3,4).
void PhysicsWorld::diffContacts() {
    events_.clear();
    auto before = [](const ContactRecord& x, const ContactRecord& y) {
        return x.keyA < y.keyA || (x.keyA == y.keyA && x.keyB < y.keyB);
    };
    size_t i = 0;  // previous_
    size_t j = 0;  // current_
    while (i < previous_.size() || j < current_.size()) {
        if (j >= current_.size() || (i < previous_.size() && before(previous_[i], current_[j]))) {
            if (previous_[i].trigger) {
                events_.push_back({EventKind::Exit, i, true});
            }
            ++i;
        } else if (i >= previous_.size() || before(current_[j], previous_[i])) {
            events_.push_back({EventKind::Enter, j, false});
            ++j;
        } else {
            // A pair that changed between trigger and solid starts over as the new kind.
            const bool same = previous_[i].trigger == current_[j].trigger;
            if (!same && previous_[i].trigger) {
                events_.push_back({EventKind::Exit, i, true});
            }
            events_.push_back({same ? EventKind::Stay : EventKind::Enter, j, false});
            ++i;
            ++j;
        }
    }
}

void PhysicsWorld::dispatch() {
    for (const Event& event : events_) {
        // Exits read the old record, because the pair has none in the current list.
        const ContactRecord& record =
            event.fromPrevious ? previous_[event.record] : current_[event.record];
        deliver(record, event.kind, true);
        deliver(record, event.kind, false);
    }
}

void PhysicsWorld::deliver(const ContactRecord& record, EventKind kind, bool sideA) {
    Collider* self = sideA ? record.a.get() : record.b.get();
    Collider* other = sideA ? record.b.get() : record.a.get();
    if (self == nullptr || other == nullptr) {
        return;  // one side was destroyed: there is no collider left to name
    }
    Rigidbody* selfBody = sideA ? record.bodyA.get() : record.bodyB.get();
    SceneObject& own = self->sceneObject();
    SceneObject* bodyObject = selfBody != nullptr ? &selfBody->sceneObject() : nullptr;
    // A body on the collider's own object must not be listed again, or its components would get
    // each call twice.
    if (bodyObject == &own) {
        bodyObject = nullptr;
    }
    if (record.trigger) {
        auto call = [&](Component& c) {
            switch (kind) {
                case EventKind::Enter:
                    c.onTriggerEnter(*other);
                    break;
                case EventKind::Stay:
                    c.onTriggerStay(*other);
                    break;
                case EventKind::Exit:
                    c.onTriggerExit(*other);
                    break;
            }
        };
        callAll(own, call);
        if (bodyObject != nullptr) {
            callAll(*bodyObject, call);
        }
        return;
    }
    if (kind == EventKind::Exit) {
        return;
    }
    Collision collision;
    collision.collider = other;
    collision.rigidbody = sideA ? record.bodyB.get() : record.bodyA.get();
    // The record is written from side a's view. For side b, normal, relative velocity and impulse
    // are negated, so each receiver sees a normal pointing toward itself.
    const float sign = sideA ? 1.0f : -1.0f;
    collision.contacts[0] = {record.contact.point, record.contact.normal * sign,
                             record.contact.separation};
    collision.contactCount = 1;
    collision.relativeVelocity = record.relativeVelocity * sign;
    collision.impulse = record.impulseA * sign;
    auto call = [&](Component& c) {
        if (kind == EventKind::Enter) {
            c.onCollisionEnter(collision);
        } else {
            c.onCollisionStay(collision);
        }
    };
    callAll(own, call);
    if (bodyObject != nullptr) {
        callAll(*bodyObject, call);
    }
}

size_t PhysicsWorld::overlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                   std::vector<Collider*>& out, bool includeTriggers) const {
    out.clear();
    ColliderShape sphere;
    sphere.kind = ShapeKind::Sphere;
    sphere.center = center;
    // A sphere is described here as a segment of zero length with a radius, so both ends sit at
    // the centre.
    sphere.segmentA = center;
    sphere.segmentB = center;
    sphere.radius = radius;
    sphere.bounds = {center, Vector3::one() * radius};
    const std::vector<Collider*>& all = Collider::enabledColliders();
    queryGrid().query(sphere.bounds, queryHits_);
    for (uint32_t hit : queryHits_) {
        Collider* c = all[hit];
        // The cheap tests for trigger, layer and bounds come first, leaving the exact shape test
        // to the few that pass. Surfaces that just touch count as overlapping.
        if ((!includeTriggers && c->isTrigger) || !onMask(layerMask, c->sceneObject().layer()) ||
            !boundsOverlap(sphere.bounds, c->bounds(), 0.0f)) {
            continue;
        }
        if (contact_geometry::shapeContact(sphere, c->worldShape()).distance <= 0.0f) {
            out.push_back(c);
        }
    }
    return out.size();
}

size_t PhysicsWorld::overlapBounds(const Bounds& bounds, uint32_t layerMask,
                                   std::vector<Collider*>& out, bool includeTriggers) const {
    out.clear();
    const std::vector<Collider*>& all = Collider::enabledColliders();
    queryGrid().query(bounds, queryHits_);
    for (uint32_t hit : queryHits_) {
        Collider* c = all[hit];
        if ((!includeTriggers && c->isTrigger) || !onMask(layerMask, c->sceneObject().layer())) {
            continue;
        }
        if (boundsOverlap(bounds, c->bounds(), 0.0f)) {
            out.push_back(c);
        }
    }
    return out.size();
}

bool PhysicsWorld::raycast(const Ray& ray, float maxDistance, RaycastHit& hit, uint32_t layerMask,
                           bool includeTriggers) const {
    // With a unit direction, the ray parameter t is a distance and can be compared with
    // maxDistance directly.
    const Ray unit{ray.origin, ray.direction.normalized()};
    bool found = false;
    float nearest = maxDistance;
    // The plane is hit only from above and on the way down, which also keeps the division away
    // from zero. From height 3 over ground at 0 with direction y -0.6, t is 5. The hit then names
    // no collider.
    if (groundEnabled && unit.direction.y < 0.0f && unit.origin.y > groundHeight) {
        const float t = (groundHeight - unit.origin.y) / unit.direction.y;
        if (t <= nearest) {
            nearest = t;
            found = true;
            hit = {nullptr, nullptr, unit.point(t), Vector3::up(), t};
        }
    }
    for (Collider* c : Collider::enabledColliders()) {
        if ((!includeTriggers && c->isTrigger) || !onMask(layerMask, c->sceneObject().layer())) {
            continue;
        }
        float t = 0.0f;
        Vector3 normal;
        // The best distance so far is the limit for the next collider, so the search narrows as it
        // goes. On a tie the earlier find stays, the ground coming before any collider; hit is
        // left untouched when nothing is found.
        if (contact_geometry::raycast(c->worldShape(), unit, nearest, t, normal) && t < nearest) {
            nearest = t;
            found = true;
            hit = {c, c->attachedRigidbody(), unit.point(t), normal, t};
        }
    }
    return found;
}

}  // namespace engine
