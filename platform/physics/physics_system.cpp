/*
 * Runs a world's colliders and rigidbodies on Bullet and answers ray, sweep and overlap queries.
 * Components register as entries, and sync() compares each entry with its object's current state
 * and builds, rebuilds or moves the Bullet object behind it. A fixed step syncs, sets velocities,
 * lets Bullet simulate, writes poses back, and then compares the touching pairs with those of the
 * step before to deliver enter, stay and exit events. Queries sync first too, so they see
 * transforms changed since the last step. A revision number and a short list of changed regions
 * let callers find out whether an earlier query result still holds.
 */
#include "platform/physics/physics_system.h"

#include "platform/physics/body_motion.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/pair_events.h"
#include "platform/physics/rigidbody.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace mg {

namespace {

// Shapes closer than this count as touching (trigger overlap and solid contact alike).
constexpr float kContactOffset = 0.01f;

// How a collider takes part in the simulation.
enum class Role {
    Free,           // belongs to no body: static level geometry, trigger volumes, doors moved by their transform
    Follower,       // belongs to a body or character but is not its shape: follows its transform
    Character,      // the capsule of a CharacterController
    DynamicBody,    // the shape of a simulated rigidbody
    KinematicBody,  // the shape of a kinematic rigidbody
};

// Everything known about one registered collider. Bullet objects and bySerial hold plain pointers
// to it, so entries are allocated one by one and keep their address when the list grows.
struct Entry {
    Ref<Collider> collider;
    Collider* live = nullptr;  // valid while registered: colliders leave on disable and before destruction
    std::uint64_t serial = 0;
    bool isCharacter = false;

    Role role = Role::Free;
    bool trigger = false;
    std::uint64_t attachment = 0;  // serial of the object whose body or character it belongs to; 0 = none
    Ref<Rigidbody> body;
    Rigidbody* bodyPtr = nullptr;  // for the identity check of each sync; `body` is what is read
    BuiltShape shape;
    // Refers to `shape`, so it must be destroyed before it; being declared later, it is.
    std::unique_ptr<btCollisionObject> object;
    Pose syncedPose;  // the object pose that Bullet holds (placed from, or written back to, the transform)
    Vec3 syncedCenter{};
    // The last mass given to Bullet. It is also the fallback when the rigidbody's mass becomes
    // unusable.
    float appliedMass = 0;
    Vec3 stepVelocity{};  // at the start of the step, for the relative speed of contacts
    int syncedLayer = 0;  // queries filter by layer: a change must count as a change of what they see
    btTransform stepStart;  // dynamic bodies: where the step began, to tell whether it moved them
    btVector3 stepStartMin, stepStartMax;  // and the bounds they had there
    std::string reportedProblem;
    bool reportedMass = false;

    // Null for the plain collision objects of free colliders, followers and characters. The Bullet
    // object must exist.
    btRigidBody* rigidBody() const { return btRigidBody::upcast(object.get()); }
};

// What sits on one object that owns a body or a character. rebuildBodyIndex merges several
// components on the same object into one of these.
struct BodyInfo {
    const GameObject* object = nullptr;
    Rigidbody* rigidbody = nullptr;
    bool character = false;
    std::uint64_t chosen = 0;  // serial of the collider that is the rigidbody's shape; 0 = none
};

// One touching pair with the contact data of its step. It is kept until the next step because an
// exit reports the last data known, the pair having no contact left to read.
struct PairState {
    PairKey key;
    bool trigger = false;
    Ref<Collider> lo, hi;
    Vec3 point{};
    Vec3 normalForLo{};  // pushes the lower-serial side away from the other
    float relativeSpeed = 0;
    std::uint32_t order = 0;  // position among the step's contacts: keeps the first of duplicate keys
};

struct Delivery {
    ContactPhase phase;
    PairState state;
    std::uint32_t order = 0;  // keeps exits and changes of one key and phase in the order they were found
};

// build() stores the entry as the user pointer. Objects without one, such as the probe of an
// overlap query, give null, and callers skip those.
Entry* entryOf(const btCollisionObject* o) { return o ? static_cast<Entry*>(o->getUserPointer()) : nullptr; }
Entry* entryOf(const btBroadphaseProxy* p) {
    return p ? entryOf(static_cast<const btCollisionObject*>(p->m_clientObject)) : nullptr;
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One counter serves the whole process, so two physics worlds never hand out the same revision,
// and atomic access keeps that true across threads. The first number is 1.
std::uint64_t freshRevision() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// Pairs are only worth testing when at least one side belongs to a body or character, and never within one body.
class PairFilter : public btOverlapFilterCallback {
public:
    // Bullet asks this when it adds a pair to its cache, so the attachment must be final before an
    // object enters the world. A later change of attachment needs a rebuild to be seen. Two
    // colliders without any body, such as a door and a wall, are never paired.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Entry* a = entryOf(p0);
        const Entry* b = entryOf(p1);
        if (!a || !b) return false;
        if (a->attachment == 0 && b->attachment == 0) return false;
        return a->attachment != b->attachment;
    }
};

// Zero mass gives zero inertia, which Bullet reads as immovable. Empty and concave shapes have no
// usable inertia of their own, so a ball stands in: mass 2 gives 0.4 * 2 * 0.25 = 0.2 about each
// axis.
btVector3 inertiaOf(const btCollisionShape& shape, float mass) {
    btVector3 inertia(0, 0, 0);
    if (mass <= 0) return inertia;
    const int type = shape.getShapeType();
    if (type == EMPTY_SHAPE_PROXYTYPE || shape.isConcave()) {
        const float solidSphere = 0.4f * mass * 0.25f;  // a ball of radius 0.5
        return btVector3(solidSphere, solidSphere, solidSphere);
    }
    shape.calculateLocalInertia(mass, inertia);
    return inertia;
}

glm::mat3 toMat3(const btMatrix3x3& m) {
    glm::mat3 out;
    // glm indexes the column first and Bullet the row first, hence the swapped indices.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[c][r] = m[r][c];
    return out;
}

const char* hookName(ContactPhase phase, bool trigger) {
    switch (phase) {
        case ContactPhase::Enter: return trigger ? "onTriggerEnter" : "onCollisionEnter";
        case ContactPhase::Stay: return trigger ? "onTriggerStay" : "onCollisionStay";
        case ContactPhase::Exit: return trigger ? "onTriggerExit" : "onCollisionExit";
    }
    return "";
}

}  // namespace

// ==================================================================== Impl

struct PhysicsSystem::Impl {
    explicit Impl(PhysicsSystem& owner) : owner(owner) {
        // The callback replaces Bullet's own test of filter groups and masks, so the groups that
        // objects are added with do not affect which pairs form.
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        dynamics.setGravity(btVector3(0, 0, 0));  // gravity is part of the body's own velocity update
        dynamics.setForceUpdateAllAabbs(false);   // free colliders are updated when they move
    }
    // The entries are declared after the Bullet world and so would die before it, leaving it with
    // pointers to freed objects. Taking the objects out first avoids that.
    ~Impl() {
        for (auto& e : entries) destroyObject(*e);
    }

    PhysicsSystem& owner;
    // The Bullet parts are declared in the order they depend on each other: the world takes the
    // addresses of the four parts above it and must be destroyed before them.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<std::unique_ptr<Entry>> entries;  // registration order
    // Also the test of whether a collider is registered at this moment, which event delivery and
    // the choice of a body's shape rely on.
    std::unordered_map<std::uint64_t, Entry*> bySerial;
    std::vector<Ref<Rigidbody>> bodies;           // registration order
    std::vector<BodyInfo> bodyIndex;              // by object address, rebuilt at each sync
    std::vector<PairState> pairs;                 // touching pairs of the last step, by key
    std::vector<PairState> pendingExits;          // pairs of colliders that left the simulation since
    // The pairs of the step in progress; after the comparison it swaps places with `pairs`.
    std::vector<PairState> scratch;
    // Buffers reused every step, so that a running level allocates nothing per frame.
    std::vector<PairChange> changes;
    std::vector<Delivery> deliveryBuffer;
    std::vector<Ref<Component>> receiverBuffer;
    std::vector<std::uint64_t> warnedIgnored;  // rigidbodies reported as ignored

    // ---------------------------------------------------------------- what queries see

    // The latest changes of what queries see, each with a world box that holds the shape before and after.
    struct SeenChange {
        std::uint64_t revision = 0;
        btVector3 min, max;
    };
    static constexpr std::size_t kKeptChanges = 256;
    // A ring: change number n sits in slot n % kKeptChanges, and new changes overwrite the oldest.
    std::vector<SeenChange> seenChanges = std::vector<SeenChange>(kKeptChanges);
    std::size_t seenChangeCount = 0;
    std::uint64_t forgottenUpTo = 0;  // changes up to this revision may have been overwritten
    std::uint64_t revision = freshRevision();

    void changedWhatQueriesSee(const btVector3& min, const btVector3& max) {
        revision = freshRevision();
        SeenChange& slot = seenChanges[seenChangeCount % kKeptChanges];
        // Change 257 overwrites the first one, so from then on a question about a revision older
        // than that first change can no longer be answered and gets "changed".
        if (seenChangeCount >= kKeptChanges) forgottenUpTo = slot.revision;
        slot = {revision, min, max};
        ++seenChangeCount;
    }
    void changedEverywhere() {
        changedWhatQueriesSee(btVector3(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT),
                              btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT));
    }
    // The broadphase's bounds of the object (what decides whether a query meets it) joined with its shape's.
    static void boundsOf(const btCollisionObject& o, const btTransform& at, btVector3& min, btVector3& max) {
        o.getCollisionShape()->getAabb(at, min, max);
        if (const btBroadphaseProxy* p = o.getBroadphaseHandle()) {
            min.setMin(p->m_aabbMin);
            max.setMax(p->m_aabbMax);
        }
    }
    void changedAround(const btCollisionObject& o) {
        btVector3 min, max;
        boundsOf(o, o.getWorldTransform(), min, max);
        changedWhatQueriesSee(min, max);
    }

    // The broadphase reorganises its tree of resting proxies for a while after proxies came to rest; that
    // changes the order in which queries meet equally near shapes anywhere.
    bool restingTreeSettling() const { return broadphase.m_fixedleft > 0; }

    // Tells whether a query confined to `box` would give the same result as at revision `since`.
    // False can also mean that this is not known, so a caller must then run the query again.
    bool unchangedSince(std::uint64_t since, const PhysicsSystem::QueryBox& box, const GameObject* ignoring) const {
        // An empty box says nothing about where a query looked, and a revision above the current
        // one did not come from this state.
        if (box.empty() || since < forgottenUpTo || since > revision) return false;
        const btVector3 lo = toBt(box.min), hi = toBt(box.max);
        const auto overlaps = [&](const btVector3& min, const btVector3& max) {
            return min.x() <= hi.x() && max.x() >= lo.x() && min.y() <= hi.y() && max.y() >= lo.y() &&
                   min.z() <= hi.z() && max.z() >= lo.z();
        };
        for (std::size_t i = seenChangeCount; i > 0; --i) {
            const SeenChange& c = seenChanges[(i - 1) % kKeptChanges];
            // Revisions only grow, so the first change that is not newer than `since` ends the
            // search.
            if (c.revision <= since) break;
            if (overlaps(c.min, c.max)) return false;
        }
        // The tree of moving proxies is rebuilt in part at every step: two of them in the box may be met in
        // another order now.
        const std::uint64_t ignored = ignoring ? ignoring->handleId().serial : 0;
        int moving = 0;
        for (const auto& e : entries) {
            const auto* proxy = e->object ? static_cast<const btDbvtProxy*>(e->object->getBroadphaseHandle()) : nullptr;
            // This stage marks proxies in the tree of resting objects, whose order is not
            // disturbed by the step-by-step rebuild.
            if (!proxy || proxy->stage == btDbvtBroadphase::STAGECOUNT) continue;
            // The same two conditions as in accepts(): what the query ignores cannot alter its
            // result by being met in another order.
            if (ignoring && (&e->live->gameObject() == ignoring || e->attachment == ignored)) continue;
            // One moving shape in the box has no other moving one to change places with, so it
            // takes two to make the result uncertain.
            if (overlaps(proxy->m_aabbMin, proxy->m_aabbMax) && ++moving > 1) return false;
        }
        return true;
    }

    // ---------------------------------------------------------------- registration

    void addCollider(Collider& c) {
        const std::uint64_t serial = c.handleId().serial;
        // Registering twice is harmless: the first entry stays.
        if (bySerial.count(serial)) return;
        auto e = std::make_unique<Entry>();
        e->collider = Ref<Collider>(c);
        e->live = &c;
        e->serial = serial;
        e->isCharacter = dynamic_cast<CharacterController*>(&c) != nullptr;
        bySerial[serial] = e.get();
        entries.push_back(std::move(e));  // built at the next sync, once its fields are set
    }

    // Takes the collider out of Bullet at once but keeps its open contacts as pending exits, so
    // the other side still hears that the contact ended. An unknown serial is ignored.
    void removeCollider(std::uint64_t serial) {
        auto it = bySerial.find(serial);
        if (it == bySerial.end()) return;
        destroyObject(*it->second);
        bySerial.erase(it);
        entries.erase(std::find_if(entries.begin(), entries.end(), [&](auto& e) { return e->serial == serial; }));
        // The stable form keeps the remaining pairs sorted by key, which diffPairs requires.
        auto leaving = std::stable_partition(pairs.begin(), pairs.end(),
                                             [&](const PairState& p) { return !p.key.involves(serial); });
        pendingExits.insert(pendingExits.end(), leaving, pairs.end());
        pairs.erase(leaving, pairs.end());
    }

    void addBody(Rigidbody& rb) {
        for (auto& r : bodies)
            if (r.get() == &rb) return;
        bodies.emplace_back(&rb);
    }

    void removeBody(Rigidbody& rb) {
        // References to rigidbodies that no longer exist are dropped along the way.
        bodies.erase(std::remove_if(bodies.begin(), bodies.end(),
                                    [&](const Ref<Rigidbody>& r) { return !r || r.get() == &rb; }),
                     bodies.end());
    }

    void destroyObject(Entry& e) {
        if (!e.object) return;
        // Must come before the removal, which takes away the broadphase bounds that are read here.
        changedAround(*e.object);
        dynamics.removeCollisionObject(e.object.get());
        // The object refers to the shape, so it goes first.
        e.object.reset();
        e.shape = BuiltShape();
    }

    // ---------------------------------------------------------------- transforms -> Bullet

    const BodyInfo* bodyOf(const GameObject* o) const {
        // Needs bodyIndex sorted by the same order. std::less is used because a plain < on
        // unrelated pointers has no guaranteed order.
        auto it = std::lower_bound(bodyIndex.begin(), bodyIndex.end(), o, [](const BodyInfo& b, const GameObject* x) {
            return std::less<const GameObject*>()(b.object, x);
        });
        return it != bodyIndex.end() && it->object == o ? &*it : nullptr;
    }

    // Climbs from the object itself to the root and stops at the first body or character. A
    // collider on a child without a body of its own therefore belongs to its parent's body.
    const BodyInfo* attachmentOf(const GameObject& o) const {
        for (const GameObject* p = &o; p; p = p->parent())
            if (const BodyInfo* b = bodyOf(p)) return b;
        return nullptr;
    }

    // The first solid, registered collider in component order becomes the shape of the body; the
    // object's other colliders become followers. A disabled collider is not in bySerial and is
    // passed over. 0 leaves the body to moveBodiesWithoutShape.
    std::uint64_t chooseBodyCollider(const GameObject& o) const {
        for (const auto& comp : o.components()) {
            auto* c = dynamic_cast<Collider*>(comp.get());
            if (!c || c->isDestroyRequested() || c->isTrigger) continue;
            auto it = bySerial.find(c->handleId().serial);
            if (it != bySerial.end() && !it->second->isCharacter) return it->first;
        }
        return 0;
    }

    // Collects the enabled rigidbodies and the characters, sorts them by object address for
    // bodyOf, and merges those on the same object. The addresses hold only until objects change,
    // so each sync starts afresh.
    void rebuildBodyIndex() {
        bodyIndex.clear();
        for (auto& r : bodies)
            if (Rigidbody* rb = r.get())
                if (rb->isActiveAndEnabled()) bodyIndex.push_back({&rb->gameObject(), rb, false, bodyIndex.size()});
        for (auto& e : entries)
            if (e->isCharacter)
                bodyIndex.push_back({&e->live->gameObject(), nullptr, true, bodyIndex.size()});
        // `chosen` holds the registration position until the merge below: a stable order without the temporary
        // buffer of a stable sort.
        std::sort(bodyIndex.begin(), bodyIndex.end(), [](const BodyInfo& a, const BodyInfo& b) {
            if (a.object != b.object) return std::less<const GameObject*>()(a.object, b.object);
            return a.chosen < b.chosen;
        });
        // One entry per object: the first registered rigidbody, and whether a character is there too.
        std::size_t out = 0;
        for (std::size_t i = 0; i < bodyIndex.size(); ++i) {
            if (out > 0 && bodyIndex[out - 1].object == bodyIndex[i].object) {
                BodyInfo& merged = bodyIndex[out - 1];
                // The sort put the earliest registered rigidbody first, so a later one on the same
                // object does not replace it.
                if (!merged.rigidbody) merged.rigidbody = bodyIndex[i].rigidbody;
                merged.character = merged.character || bodyIndex[i].character;
            } else {
                bodyIndex[out++] = bodyIndex[i];
            }
        }
        bodyIndex.resize(out);
        // Clears the sort positions, since from here on a value other than 0 means a collider's
        // serial.
        for (BodyInfo& b : bodyIndex) b.chosen = 0;
        for (BodyInfo& b : bodyIndex) {
            if (b.rigidbody && !b.character) b.chosen = chooseBodyCollider(*b.object);
            if (b.rigidbody && b.character) warnIgnored(*b.rigidbody);
        }
    }

    void warnIgnored(const Rigidbody& rb) {
        const std::uint64_t serial = rb.handleId().serial;
        if (std::find(warnedIgnored.begin(), warnedIgnored.end(), serial) != warnedIgnored.end()) return;
        warnedIgnored.push_back(serial);
        rb.log().warning(rb.describe() + ": a rigidbody next to a character controller is ignored; the character moves");
    }

    void sync() {
        // Must precede the loop: reconcile looks up attachments and chosen shapes in this index.
        rebuildBodyIndex();
        for (auto& e : entries) reconcile(*e);
    }

    // Works out what the entry should be now and compares that with what was built. A difference
    // in role, trigger flag, attachment, shape key, mesh vertices or rigidbody replaces the Bullet
    // object; otherwise it is at most moved.
    void reconcile(Entry& e) {
        Collider* c = e.live;
        const GameObject& o = c->gameObject();
        const BodyInfo* att = attachmentOf(o);
        Role role = Role::Free;
        Rigidbody* rb = nullptr;
        // A character comes before any rigidbody on the same object, and a rigidbody gets its role
        // only through the one collider chosen for it.
        if (e.isCharacter) {
            role = Role::Character;
        } else if (att && att->object == &o && att->rigidbody && !att->character && att->chosen == e.serial) {
            rb = att->rigidbody;
            role = rb->isKinematic ? Role::KinematicBody : Role::DynamicBody;
        } else if (att) {
            role = Role::Follower;
        }
        const std::uint64_t attachment = att ? att->object->handleId().serial : 0;
        // The trigger flag of a character is not taken into account; its capsule is solid.
        const bool trigger = !e.isCharacter && c->isTrigger;
        const Pose pose = o.worldPose();
        // Just a dynamic body turns a mesh into its convex hull, because Bullet does not simulate
        // moving triangle meshes. Free, following and kinematic meshes keep their triangles.
        ShapeKey key = shapeKeyOf(*c, pose.scale, e.isCharacter, role == Role::DynamicBody);
        // The character keeps its skin width from what it touches: in the world its capsule includes the skin, so
        // what it stands on or walks against counts as touching.
        if (e.isCharacter) key.inflate = std::max(0.001f, static_cast<const CharacterController*>(c)->skinWidth);
        // The scale is part of the key, so a scaled object is rebuilt and place() deals with
        // position and rotation alone. Vertices are compared one by one, which makes large meshes
        // cost time at each sync.
        const bool same = e.object && role == e.role && trigger == e.trigger && attachment == e.attachment &&
                          key == e.shape.key &&
                          (key.shape != ColliderShape::Mesh || c->meshVertices == e.shape.meshVertices) &&
                          e.bodyPtr == rb;
        if (!same)
            build(e, *c, role, rb, trigger, attachment, key, pose);
        else
            place(e, *c, pose);
        // build() has already stored the layer and reported a change, so this applies to objects
        // that were kept.
        if (o.layer() != e.syncedLayer) {
            e.syncedLayer = o.layer();
            if (e.object) changedAround(*e.object);
        }
        // Mass and constraints are plain fields that can change without notice, so they are
        // applied at each sync.
        if (e.role == Role::DynamicBody) applyBodyProperties(e, *rb);
    }

    // A body of mass 5 that is set to -1 keeps 5, and a new one starts with 1. The warning appears
    // once and is armed again when a valid mass is seen.
    float usableMass(Entry& e, const Rigidbody& rb) {
        if (rb.mass > 0 && std::isfinite(rb.mass)) {
            e.reportedMass = false;
            return rb.mass;
        }
        if (!e.reportedMass) {
            rb.log().warning(rb.describe() + ": mass must be a finite number above 0; keeping " +
                             std::to_string(e.appliedMass > 0 ? e.appliedMass : 1.0f));
            e.reportedMass = true;
        }
        return e.appliedMass > 0 ? e.appliedMass : 1.0f;
    }

    // Replaces the Bullet object of the entry. All fields of the entry are set before the object
    // is added to the world, because adding it can make the broadphase call PairFilter, which
    // reads them.
    void build(Entry& e, const Collider& c, Role role, Rigidbody* rb, bool trigger, std::uint64_t attachment,
               const ShapeKey& key, const Pose& pose) {
        destroyObject(e);
        e.syncedLayer = c.gameObject().layer();
        std::string problem;
        e.shape = buildShape(key, c.meshVertices, problem);
        // Rebuilding with the same fault does not log it again; a different message, or the same
        // one after a good build, does.
        if (!problem.empty() && problem != e.reportedProblem) c.log().warning(c.describe() + ": " + problem);
        e.reportedProblem = problem;
        e.role = role;
        e.trigger = trigger;
        e.attachment = attachment;
        e.body.reset(rb);
        e.bodyPtr = rb;
        e.syncedPose = pose;
        e.syncedCenter = c.center;
        const Pose sp = shapePoseFrom(pose, c.center, e.isCharacter);
        const btTransform t = toBt(sp.position, sp.rotation);
        if (rb) {
            // usableMass reads the previous appliedMass, so this must run before that field is
            // overwritten. Bullet expects mass 0 for a kinematic body.
            const float mass = role == Role::DynamicBody ? usableMass(e, *rb) : 0;
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.shape.shape.get(),
                                                          inertiaOf(*e.shape.shape, mass));
            // With no motion state given, Bullet takes the starting pose from here.
            info.m_startWorldTransform = t;
            auto body = std::make_unique<btRigidBody>(info);
            if (role == Role::KinematicBody)
                body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
            // Bullet leaves the speeds alone between contacts, so that the velocities worked out
            // in step() are the ones it moves with.
            body->setDamping(0, 0);
            // A sleeping body would not move with the velocities that step() sets, since nothing
            // there wakes it.
            body->setActivationState(DISABLE_DEACTIVATION);
            // A rebuild in the middle of a motion, after a change of size for instance, goes on
            // with the stored velocities.
            body->setLinearVelocity(toBt(rb->velocity()));
            body->setAngularVelocity(toBt(rb->angularVelocity()));
            // Must be set before the body is added: without it PairFilter finds no entry and
            // refuses its pairs.
            body->setUserPointer(&e);
            e.appliedMass = mass;
            dynamics.addRigidBody(body.get());
            e.object = std::move(body);
            changedAround(*e.object);
        } else {
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(e.shape.shape.get());
            obj->setWorldTransform(t);
            obj->setInterpolationWorldTransform(t);
            // Followers and characters count as kinematic since they move without being simulated;
            // free colliders count as static even if a script moves them now and then.
            int flags = role == Role::Free ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
            // Contacts are still found and reported as events, but they push nothing. The shape of
            // a rigidbody is never a trigger, so the other branch has no such flag.
            if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            obj->setCollisionFlags(flags);
            // Free colliders are left out of the per-step bounds update; they are updated when they move.
            obj->setActivationState(role == Role::Free ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
            obj->setUserPointer(&e);
            dynamics.addCollisionObject(obj.get());
            e.object = std::move(obj);
            changedAround(*e.object);
        }
    }

    // Moves an existing Bullet object to its transform. An unchanged pose and centre return early,
    // so resting objects neither touch the broadphase nor raise the revision.
    void place(Entry& e, const Collider& c, const Pose& pose) {
        if (samePose(pose, e.syncedPose) && c.center == e.syncedCenter) return;
        btVector3 beforeMin, beforeMax;
        // Read before the move. Joined with the bounds afterwards, it marks both the place that
        // was left and the one that was entered as changed.
        boundsOf(*e.object, e.object->getWorldTransform(), beforeMin, beforeMax);
        const Pose sp = shapePoseFrom(pose, c.center, e.isCharacter);
        const btTransform t = toBt(sp.position, sp.rotation);
        if (e.role == Role::DynamicBody)
            e.rigidBody()->setCenterOfMassTransform(t);  // a teleport: no sweep, velocity kept
        else
            e.object->setWorldTransform(t);  // kinematic bodies derive their velocity from this move
        // Queries may come before the next step, and free colliders are left out of Bullet's own
        // update, so the bounds are refreshed here.
        dynamics.updateSingleAabb(e.object.get());
        btVector3 min, max;
        boundsOf(*e.object, e.object->getWorldTransform(), min, max);
        min.setMin(beforeMin);
        max.setMax(beforeMax);
        changedWhatQueriesSee(min, max);
        e.syncedPose = pose;
        e.syncedCenter = c.center;
    }

    void applyBodyProperties(Entry& e, const Rigidbody& rb) {
        btRigidBody* body = e.rigidBody();
        const float mass = usableMass(e, rb);
        if (mass != e.appliedMass) {
            body->setMassProps(mass, inertiaOf(*e.shape.shape, mass));
            // setMassProps changes the inertia in the body's own axes; step() reads the world one,
            // which has to be worked out again.
            body->updateInertiaTensor();
            e.appliedMass = mass;
        }
        const RigidbodyConstraints k = rb.constraints;
        // Bullet multiplies contact impulses by these factors: freezing position along Y alone
        // gives (1, 0, 1), so contacts can push the body sideways but not up or down.
        auto free = [&](RigidbodyConstraints f) { return hasFlag(k, f) ? 0.0f : 1.0f; };
        body->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                        free(RigidbodyConstraints::FreezePositionY),
                                        free(RigidbodyConstraints::FreezePositionZ)));
        body->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                         free(RigidbodyConstraints::FreezeRotationY),
                                         free(RigidbodyConstraints::FreezeRotationZ)));
    }

    // ---------------------------------------------------------------- the step

    void step(float dt) {
        // Brings in all transforms, fields and registrations changed since the last step before
        // anything is simulated.
        sync();
        const Vec3 g = owner.gravity();
        for (auto& e : entries) {
            // Free colliders and followers keep 0, so they count as standing still in the relative
            // speed of a contact.
            e->stepVelocity = Vec3(0);
            if (e->role == Role::DynamicBody) {
                Rigidbody& rb = *e->body;
                btRigidBody* body = e->rigidBody();
                const Vec3 v = stepLinearVelocity(rb, e->appliedMass, g, dt);
                const Vec3 w = stepAngularVelocity(rb, toMat3(body->getInvInertiaTensorWorld()), dt);
                body->setLinearVelocity(toBt(v));
                body->setAngularVelocity(toBt(w));
                // Taken before the solver runs: afterwards the contact would already have slowed
                // the body, and the event would report too low a speed.
                e->stepVelocity = v;
                e->stepStart = body->getCenterOfMassTransform();
                boundsOf(*body, e->stepStart, e->stepStartMin, e->stepStartMax);
                // The forces have gone into the two velocities above; left in place they would act
                // again in the next step.
                rb.clearForces();
            } else if (e->role == Role::KinematicBody) {
                e->body->clearForces();
            } else if (e->role == Role::Character) {
                // The cast holds because isCharacter was set from a dynamic_cast at registration.
                e->stepVelocity = static_cast<CharacterController*>(e->live)->velocity();
            }
        }
        moveBodiesWithoutShape(dt, g);
        const bool settlingBefore = restingTreeSettling();
        // With 0 substeps Bullet takes exactly one step of length dt, without gathering leftover
        // time or interpolating.
        dynamics.stepSimulation(dt, 0, dt);
        // Looked at before and after, because the settling may end or begin within this step.
        if (settlingBefore || restingTreeSettling()) changedEverywhere();
        for (auto& e : entries) {
            if (e->role == Role::DynamicBody) {
                // An exact comparison: a body at rest records no change, so earlier query results
                // around it stay valid.
                if (!(e->rigidBody()->getCenterOfMassTransform() == e->stepStart)) {
                    btVector3 min, max;
                    boundsOf(*e->object, e->object->getWorldTransform(), min, max);
                    min.setMin(e->stepStartMin);
                    max.setMax(e->stepStartMax);
                    changedWhatQueriesSee(min, max);
                }
                writeBack(*e);
            }
            if (e->role == Role::KinematicBody) {
                btRigidBody* body = e->rigidBody();
                // Bullet derives a kinematic body's velocity from its movement during the step, so
                // unlike that of a dynamic body it is known only now. It must be stored before
                // collectPairs uses it.
                e->body->storeStepResult(toVec3(body->getLinearVelocity()), toVec3(body->getAngularVelocity()));
                e->stepVelocity = e->body->velocity();
            }
        }
        collectPairs();
        // Comes last because event handlers may move, disable or destroy what the step has just
        // worked on.
        deliverChanges();
    }

    // A rigidbody with no collider of its own still falls and takes forces; it touches nothing.
    void moveBodiesWithoutShape(float dt, Vec3 g) {
        for (const BodyInfo& b : bodyIndex) {
            // Skips rigidbodies that a character overrides and those that Bullet moves through
            // their chosen collider.
            if (!b.rigidbody || b.character || b.chosen != 0) continue;
            Rigidbody& rb = *b.rigidbody;
            if (rb.isKinematic) {
                rb.clearForces();
                continue;
            }
            const float mass = rb.mass > 0 && std::isfinite(rb.mass) ? rb.mass : 1.0f;
            const float inertia = 0.4f * mass * 0.25f;
            const Vec3 v = stepLinearVelocity(rb, mass, g, dt);
            const Vec3 w = stepAngularVelocity(rb, glm::mat3(1.0f / inertia), dt);
            rb.clearForces();
            rb.storeStepResult(v, w);
            GameObject& o = rb.gameObject();
            const float angle = glm::length(w) * dt;
            // Normalizing a zero vector would give NaN, so a body that does not spin gets the
            // identity.
            const Quat turn = angle > 0 ? glm::angleAxis(angle, glm::normalize(w)) : glm::identity<Quat>();
            // The angular velocity is in world axes, so the turn is applied from the left. The
            // position uses the new velocity, not that from the start of the step.
            o.setPositionAndRotation(o.position() + v * dt, glm::normalize(turn * o.rotation()));
        }
    }

    void writeBack(Entry& e) {
        Collider& c = *e.live;
        GameObject& o = c.gameObject();
        const btTransform& t = e.rigidBody()->getCenterOfMassTransform();
        const Quat r = toQuat(t.getRotation());
        // The reverse of shapePoseFrom: with a centre of (0, 1, 0), scale 2 and no rotation, a
        // shape at height 5 puts the object at height 3.
        const Vec3 p = toVec3(t.getOrigin()) - r * (e.syncedPose.scale * c.center);
        o.setPositionAndRotation(p, r);
        // Read back instead of reusing p and r, as the way through parent transforms can round
        // them. A tiny difference here would make the next sync take it for a move and teleport
        // the body.
        e.syncedPose = o.worldPose();
        e.syncedCenter = c.center;
        e.body->storeStepResult(toVec3(e.rigidBody()->getLinearVelocity()),
                                toVec3(e.rigidBody()->getAngularVelocity()));
    }

    // ---------------------------------------------------------------- events

    void collectPairs() {
        scratch.clear();
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const int points = m->getNumContacts();
            // Bullet keeps a manifold while the bounds overlap, even if the shapes do not touch.
            if (points == 0) continue;
            const Entry* a = entryOf(m->getBody0());
            const Entry* b = entryOf(m->getBody1());
            // The rule of PairFilter, applied again to the contacts found.
            if (!a || !b || (a->attachment == 0 && b->attachment == 0) || a->attachment == b->attachment) continue;
            // Distances are negative where shapes overlap, so the smallest one is the deepest
            // point. That point alone stands for the pair in the event.
            int deepest = 0;
            for (int k = 1; k < points; ++k)
                if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = k;
            const btManifoldPoint& cp = m->getContactPoint(deepest);
            // A gap of 0.005 still counts as touching, one of 0.02 does not.
            if (cp.getDistance() > kContactOffset) continue;
            const bool aIsLo = a->serial < b->serial;
            PairState s;
            s.key = PairKey::of(a->serial, b->serial);
            s.trigger = a->trigger || b->trigger;
            s.lo = aIsLo ? a->collider : b->collider;
            s.hi = aIsLo ? b->collider : a->collider;
            s.point = (toVec3(cp.getPositionWorldOnA()) + toVec3(cp.getPositionWorldOnB())) * 0.5f;
            // Bullet's normal lies on B and points towards A, so it pushes A away; it is turned
            // round when A is the higher serial.
            const Vec3 pushesA = toVec3(cp.m_normalWorldOnB);
            s.normalForLo = aIsLo ? pushesA : -pushesA;
            s.relativeSpeed = glm::length(a->stepVelocity - b->stepVelocity);
            s.order = static_cast<std::uint32_t>(scratch.size());
            scratch.push_back(s);
        }
        // Bullet may hold several manifolds for one pair. Sorting by key and then by order lets
        // unique() keep the first found, and gives diffPairs the sorted, unique list it needs.
        std::sort(scratch.begin(), scratch.end(), [](const PairState& x, const PairState& y) {
            return x.key != y.key ? x.key < y.key : x.order < y.order;
        });
        scratch.erase(std::unique(scratch.begin(), scratch.end(),
                                  [](const PairState& x, const PairState& y) { return x.key == y.key; }),
                      scratch.end());
    }

    void deliverChanges() {
        std::vector<Delivery> deliveries;
        // The buffer is taken out of the member while handlers run, so a delivery started from
        // within a handler cannot overwrite this one.
        deliveries.swap(deliveryBuffer);
        deliveries.clear();
        const auto add = [&](ContactPhase phase, const PairState& state) {
            deliveries.push_back({phase, state, static_cast<std::uint32_t>(deliveries.size())});
        };
        for (auto& p : pendingExits) add(ContactPhase::Exit, p);
        // Cleared before the delivery, because handlers that disable colliders add new pending
        // exits for the next step.
        pendingExits.clear();
        diffPairs(pairs, scratch, changes);
        for (const PairChange& ch : changes) add(ch.phase, ch.fromPrevious ? pairs[ch.index] : scratch[ch.index]);
        // Exit has the lowest phase value, so a collider switched off and on again between two
        // steps, and still touching, gives its exit before its enter.
        std::sort(deliveries.begin(), deliveries.end(), [](const Delivery& x, const Delivery& y) {
            if (x.state.key != y.state.key) return x.state.key < y.state.key;
            if (x.phase != y.phase) return static_cast<int>(x.phase) < static_cast<int>(y.phase);
            return x.order < y.order;
        });
        // Must come before the delivery: a collider that a handler disables has its pairs moved to
        // the pending exits from this step's list, not from the old one. The deliveries hold
        // copies and are not affected.
        pairs.swap(scratch);
        deliver(deliveries);
        deliveries.clear();
        // Hands the storage back for the next step, unless a nested delivery has left a buffer at
        // least as large.
        if (deliveryBuffer.capacity() < deliveries.capacity()) deliveryBuffer.swap(deliveries);
    }

    void deliver(const std::vector<Delivery>& deliveries) {
        for (const Delivery& d : deliveries) {
            Collider* lo = d.state.lo.get();
            Collider* hi = d.state.hi.get();
            // An event needs both colliders as arguments, so a pair with one that no longer exists
            // is dropped.
            if (!lo || !hi) continue;
            // A collider that left during this delivery gets its exit at the next step instead.
            if (d.phase != ContactPhase::Exit && (!bySerial.count(d.state.key.lo) || !bySerial.count(d.state.key.hi)))
                continue;
            deliverSide(*lo, *hi, d, true);
            deliverSide(*hi, *lo, d, false);
        }
    }

    void deliverSide(Collider& receiver, Collider& other, const Delivery& d, bool receiverIsLo) {
        GameObject& o = receiver.gameObject();
        // An object marked for destruction still hears events until it goes at the end of the frame; the
        // components being destroyed right now are skipped one by one below.
        if (!o.activeInHierarchy()) return;
        Collision collision;
        // Trigger hooks receive the other collider alone, so contact data is gathered for solid
        // pairs only.
        if (!d.state.trigger) {
            collision.collider = Ref<Collider>(other);
            collision.gameObject = Ref<GameObject>(other.gameObject());
            collision.point = d.state.point;
            // The stored normal pushes the lower serial away; the other side gets the opposite
            // direction.
            collision.normal = receiverIsLo ? d.state.normalForLo : -d.state.normalForLo;
            collision.relativeSpeed = d.state.relativeSpeed;
        }
        // The receivers are taken before any handler runs; a handler may add or remove components. They sit at the
        // end of a reused buffer (a handler's own physics events would stack above them).
        const std::size_t first = receiverBuffer.size();
        for (const auto& comp : o.components()) receiverBuffer.emplace_back(comp.get());
        const std::size_t last = receiverBuffer.size();
        // Removes this call's receivers on each way out, exceptions included, and leaves those of
        // an outer call below them untouched.
        struct Unstack {
            std::vector<Ref<Component>>& buffer;
            std::size_t first;
            ~Unstack() { buffer.erase(buffer.begin() + static_cast<std::ptrdiff_t>(first), buffer.end()); }
        } unstack{receiverBuffer, first};
        const char* hook = hookName(d.phase, d.state.trigger);
        Ref<Collider> otherRef(other);
        for (std::size_t r = first; r < last; ++r) {
            // Read by index each time: a handler that causes further events may make the buffer
            // grow and move. The reference gives null if an earlier handler destroyed the
            // component.
            Component* comp = receiverBuffer[r].get();
            if (!comp || comp->isDestroyRequested() || !comp->isCreated()) continue;
            if (!o.activeInHierarchy()) break;  // a handler switched the object off
            // Looked up again for each receiver, since the handler before may have destroyed the
            // other collider.
            Collider* arg = otherRef.get();
            if (!arg) break;
            owner.world().guarded(*comp, hook, [&] {
                if (d.state.trigger) {
                    switch (d.phase) {
                        case ContactPhase::Enter: comp->onTriggerEnter(*arg); break;
                        case ContactPhase::Stay: comp->onTriggerStay(*arg); break;
                        case ContactPhase::Exit: comp->onTriggerExit(*arg); break;
                    }
                } else {
                    switch (d.phase) {
                        case ContactPhase::Enter: comp->onCollisionEnter(collision); break;
                        case ContactPhase::Stay: comp->onCollisionStay(collision); break;
                        case ContactPhase::Exit: comp->onCollisionExit(collision); break;
                    }
                }
            });
        }
    }

    // The exits of a collider being destroyed cannot wait for the next step: it is gone by then.
    void flushExitsOf(std::uint64_t serial) {
        // Relies on removeCollider having run before, as it is what moves the pairs of a collider
        // to this list.
        if (pendingExits.empty()) return;
        std::vector<Delivery> now;
        auto keep = std::stable_partition(pendingExits.begin(), pendingExits.end(),
                                          [&](const PairState& p) { return !p.key.involves(serial); });
        for (auto it = keep; it != pendingExits.end(); ++it) now.push_back({ContactPhase::Exit, *it});
        // Erased before the delivery, so that the exits are not sent a second time at the next
        // step and handlers can add to the list.
        pendingExits.erase(keep, pendingExits.end());
        deliver(now);
    }

    // ---------------------------------------------------------------- queries

    bool accepts(const btCollisionObject* co, const QueryFilter& f) const {
        const Entry* e = entryOf(co);
        if (!e) return false;
        // Uses the trigger flag as of the last sync, as the Bullet object does.
        if (e->trigger && f.triggers == QueryTriggers::Ignore) return false;
        const GameObject& o = e->live->gameObject();
        if (!f.mask.contains(o.layer())) return false;
        // Leaves out the object's own colliders and those attached to its body or character, so a
        // ray sent from inside a character does not stop at a collider on one of its children.
        if (f.ignoreAttachedTo && (&o == f.ignoreAttachedTo || e->attachment == f.ignoreAttachedTo->handleId().serial))
            return false;
        return true;
    }

    bool containsPoint(const btCollisionObject* co, const btVector3& p) const {
        const Entry* e = entryOf(co);
        if (!e) return false;
        // shapeContains expects the point in the shape's own frame, hence the inverse transform.
        return shapeContains(e->shape, toVec3(co->getWorldTransform().invXform(p)));
    }
};

// ==================================================================== PhysicsSystem

namespace {

// Box, sphere and capsule hits are computed exactly here (Bullet's convex ray cast is off by up to a few
// hundredths); meshes are left to Bullet.
struct ExactRay {
    ExactRay(const PhysicsSystem::Impl& impl, const QueryFilter& f, Vec3 origin, Vec3 dir, float length)
        : impl(impl), filter(f), origin(origin), dir(dir), length(length) {}

    // Returns whether Bullet should test the object itself; an exact hit goes to `found`.
    template <class Found>
    bool test(const btBroadphaseProxy* proxy, Found&& found) const {
        const auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // A shape that holds the starting point is not hit. Meshes contain nothing by definition
        // here, so they are hit from any starting point.
        if (!impl.accepts(co, filter) || impl.containsPoint(co, toBt(origin))) return false;
        const Entry* e = entryOf(co);
        if (!hasExactRay(e->shape)) return true;
        const btTransform& t = co->getWorldTransform();
        const Vec3 localOrigin = toVec3(t.invXform(toBt(origin)));
        // For a rotation the transpose is the inverse, so the direction keeps its unit length as
        // rayShape demands.
        const Vec3 localDir = toVec3(t.getBasis().transpose() * toBt(dir));
        if (auto hit = rayShape(e->shape, localOrigin, localDir, length))
            found(co, hit->distance / length, origin + dir * hit->distance, toVec3(t.getBasis() * toBt(hit->normal)));
        // Hit or miss, the answer for this object is final, and Bullet must not add its own less
        // exact one.
        return false;
    }

    const PhysicsSystem::Impl& impl;
    QueryFilter filter;
    Vec3 origin, dir;
    float length;
};

// Records exact hits from within needsCollision, the hook Bullet calls for each candidate, and
// leaves mesh hits to the base class. Both share m_closestHitFraction, so the nearest of the two
// kinds wins.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const ExactRay& exact, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), exact(exact) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* self = const_cast<ClosestRay*>(this);  // Bullet asks through a const hook; this callback is ours
        return exact.test(proxy, [&](const btCollisionObject* co, float fraction, Vec3 point, Vec3 normal) {
            // At equal distance the hit met first stays, which is why the order of the broadphase
            // matters to the revision logic.
            if (fraction >= self->m_closestHitFraction) return;
            self->m_closestHitFraction = fraction;
            self->m_collisionObject = co;
            self->m_hitPointWorld = toBt(point);
            self->m_hitNormalWorld = toBt(normal);
        });
    }
    const ExactRay& exact;
};

// Collects instead of comparing: m_closestHitFraction stays untouched, so a near hit does not hide
// those behind it.
struct AllRays : btCollisionWorld::AllHitsRayResultCallback {
    AllRays(const ExactRay& exact, const btVector3& from, const btVector3& to)
        : AllHitsRayResultCallback(from, to), exact(exact) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* self = const_cast<AllRays*>(this);
        return exact.test(proxy, [&](const btCollisionObject* co, float fraction, Vec3 point, Vec3 normal) {
            self->m_collisionObject = co;
            self->m_collisionObjects.push_back(co);
            self->m_hitFractions.push_back(fraction);
            self->m_hitPointWorld.push_back(toBt(point));
            self->m_hitNormalWorld.push_back(toBt(normal));
        });
    }
    const ExactRay& exact;
};

// A swept capsule has no exact test here, so all shapes that pass the filter go to Bullet.
struct SweepFilter : btCollisionWorld::ClosestConvexResultCallback {
    SweepFilter(const PhysicsSystem::Impl& impl, const QueryFilter& f, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), impl(impl), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return impl.accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    const PhysicsSystem::Impl& impl;
    QueryFilter filter;
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const PhysicsSystem::Impl& impl, const QueryFilter& f, const btCollisionObject& self)
        : impl(impl), filter(f), self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return impl.accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports near misses, with a positive distance; those and mere touching are
        // not overlaps.
        const float depth = -cp.getDistance();
        if (depth <= 0) return 0;
        // Bullet may pass the probe as either side, so its position decides which object is the
        // other one and whether the normal must be turned to push the probe out.
        const bool selfIsA = w0->getCollisionObject() == &self;
        const btCollisionObject* other = selfIsA ? w1->getCollisionObject() : w0->getCollisionObject();
        const Vec3 n = toVec3(cp.m_normalWorldOnB);
        const Vec3 push = selfIsA ? n : -n;
        const Entry* e = entryOf(other);
        if (!e) return 0;
        // One record for each collider, holding its deepest contact: depths 0.02 and then 0.05
        // leave 0.05 with the direction that belongs to it.
        for (Penetration& p : found)
            if (p.collider == e->collider) {
                if (depth > p.depth) {
                    p.depth = depth;
                    p.direction = push;
                }
                return 0;
            }
        found.push_back({e->collider, push, depth});
        return 0;
    }
    const PhysicsSystem::Impl& impl;
    QueryFilter filter;
    const btCollisionObject& self;
    std::vector<Penetration> found;
};

bool validRay(Log& log, Vec3 origin, Vec3 direction, float maxDistance, const char* what) {
    // An infinite distance is accepted and cut down later by reach(). The squared length of 1e-24
    // refuses directions shorter than about 1e-12, which cannot be normalized reliably.
    if (!finite(origin) || !finite(direction) || glm::dot(direction, direction) <= 1e-24f || std::isnan(maxDistance)) {
        log.error(std::string(what) + ": origin and direction must be finite and the direction not zero (origin " +
                  fmt::format("({}, {}, {}), direction ({}, {}, {}), distance {})", origin.x, origin.y, origin.z,
                               direction.x, direction.y, direction.z, maxDistance));
        return false;
    }
    return true;
}

float reach(float maxDistance) { return std::min(maxDistance, kMaxRayDistance); }

}  // namespace

PhysicsSystem::PhysicsSystem(World& world) : world_(world), impl_(std::make_unique<Impl>(*this)) {}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::setGravity(Vec3 g) {
    if (!finite(g)) {
        world_.log().error("physics gravity must be finite; it stays as it was");
        return;
    }
    gravity_ = g;
}

// Registration makes only the entry; the Bullet object follows at the next sync, when a step or
// query needs it.
void PhysicsSystem::add(Collider& collider) { impl_->addCollider(collider); }
void PhysicsSystem::remove(Collider& collider) { impl_->removeCollider(collider.handleId().serial); }
void PhysicsSystem::add(Rigidbody& body) { impl_->addBody(body); }
void PhysicsSystem::remove(Rigidbody& body) { impl_->removeBody(body); }
std::size_t PhysicsSystem::colliderCount() const { return impl_->entries.size(); }
void PhysicsSystem::forEachCollider(const std::function<void(const Collider&)>& visit) const {
    for (const auto& e : impl_->entries) visit(*e->live);
}
btDiscreteDynamicsWorld& PhysicsSystem::bulletWorld() { return impl_->dynamics; }
void PhysicsSystem::syncTransforms() { impl_->sync(); }

std::uint64_t PhysicsSystem::queryRevision() {
    // Without this sync, transforms moved since the last one would not yet be reflected in the
    // number returned.
    prepareQuery();
    return impl_->revision;
}

// Judges by the last synced state and does not sync itself, so transforms changed since then go
// unnoticed until something else syncs.
bool PhysicsSystem::queriesUnchangedSince(std::uint64_t revision, const QueryBox& box, const GameObject* ignoring) const {
    return impl_->unchangedSince(revision, box, ignoring);
}

void PhysicsSystem::lookedInto(Vec3 lo, Vec3 hi) {
    // Bullet's contact threshold and margins stay well inside this
    constexpr float kSlack = 0.1f;
    // Gathers the regions that the queries of a batch looked into, which is the kind of box
    // queriesUnchangedSince takes.
    if (batchDepth_ > 0) batchBox_.add(lo - Vec3(kSlack), hi + Vec3(kSlack));
}

void PhysicsSystem::prepareQuery() {
    // Within a batch the first query syncs and the others reuse that state, so objects moved in
    // the middle of a batch are seen at their old place. Outside a batch each query syncs.
    if (batchDepth_ > 0 && batchSynced_) return;
    impl_->sync();
    batchSynced_ = batchDepth_ > 0;
}

void PhysicsSystem::beginFrame() { debugLines_.clear(); }

void PhysicsSystem::fixedStep(float dt) {
    // Written this way to turn away NaN as well as zero and negative steps.
    if (!(dt > 0)) return;
    ++steps_;
    impl_->step(dt);
}

void PhysicsSystem::onComponentDestroyed(Component& component) { impl_->flushExitsOf(component.handleId().serial); }

void PhysicsSystem::drawLine(Vec3 from, Vec3 to, Color color) { debugLines_.push_back({from, to, color}); }

bool PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, const QueryFilter& filter) {
    ++queries_;
    // A distance of zero or less is no error: it finds nothing and logs nothing.
    if (!validRay(world_.log(), origin, direction, maxDistance, "raycast") || !(maxDistance > 0)) return false;
    prepareQuery();
    const float distance = reach(maxDistance);
    const Vec3 dir = glm::normalize(direction);
    const btVector3 from = toBt(origin), to = toBt(origin + dir * distance);
    lookedInto(glm::min(origin, origin + dir * distance), glm::max(origin, origin + dir * distance));
    const ExactRay exact(*impl_, filter, origin, dir, distance);
    ClosestRay cb(exact, from, to);
    impl_->dynamics.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    const Entry* e = entryOf(cb.m_collisionObject);
    hit.collider = e->collider;
    hit.gameObject = Ref<GameObject>(e->collider->gameObject());
    // Bullet and the exact tests both give fractions of the ray: 0.25 of a ray of 20 is a distance
    // of 5.
    hit.distance = cb.m_closestHitFraction * distance;
    hit.point = toVec3(cb.m_hitPointWorld);
    hit.normal = glm::normalize(toVec3(cb.m_hitNormalWorld));
    if (glm::dot(hit.normal, dir) > 0) hit.normal = -hit.normal;  // the back of a mesh triangle
    return true;
}

std::vector<RaycastHit> PhysicsSystem::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                  const QueryFilter& filter) {
    std::vector<RaycastHit> out;
    ++queries_;
    if (!validRay(world_.log(), origin, direction, maxDistance, "raycastAll") || !(maxDistance > 0)) return out;
    prepareQuery();
    const float distance = reach(maxDistance);
    const Vec3 dir = glm::normalize(direction);
    const btVector3 from = toBt(origin), to = toBt(origin + dir * distance);
    lookedInto(glm::min(origin, origin + dir * distance), glm::max(origin, origin + dir * distance));
    const ExactRay exact(*impl_, filter, origin, dir, distance);
    AllRays cb(exact, from, to);
    impl_->dynamics.rayTest(from, to, cb);
    // A ray can cross several triangles of one mesh, so hits are gathered by collider serial and
    // the nearest of each collider is kept.
    std::vector<std::pair<std::uint64_t, RaycastHit>> hits;
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
        const Entry* e = entryOf(cb.m_collisionObjects[i]);
        RaycastHit h;
        h.collider = e->collider;
        h.gameObject = Ref<GameObject>(e->collider->gameObject());
        h.distance = cb.m_hitFractions[i] * distance;
        h.point = toVec3(cb.m_hitPointWorld[i]);
        h.normal = glm::normalize(toVec3(cb.m_hitNormalWorld[i]));
        if (glm::dot(h.normal, dir) > 0) h.normal = -h.normal;
        auto same = std::find_if(hits.begin(), hits.end(), [&](auto& x) { return x.first == e->serial; });
        if (same == hits.end())
            hits.emplace_back(e->serial, h);
        else if (h.distance < same->second.distance)
            same->second = h;
    }
    // Hits at equal distance are ordered by serial, so the result does not depend on the order in
    // which Bullet met the shapes.
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        if (a.second.distance != b.second.distance) return a.second.distance < b.second.distance;
        return a.first < b.first;
    });
    for (auto& h : hits) out.push_back(h.second);
    return out;
}

bool PhysicsSystem::capsuleCast(Vec3 center, float radius, float height, Vec3 direction, float maxDistance,
                                ShapeCastHit& hit, const QueryFilter& filter) {
    ++queries_;
    if (!validRay(world_.log(), center, direction, maxDistance, "capsuleCast") || !(maxDistance > 0) || !(radius > 0)) return false;
    prepareQuery();
    const Vec3 dir = glm::normalize(direction);
    const float distance = reach(maxDistance);
    // Bullet wants the length between the cap centres: height 2 and radius 0.5 give 1. A height
    // below the diameter gives 0, a sphere.
    btCapsuleShape capsule(radius, std::max(0.0f, height - 2 * radius));
    const btTransform from(btQuaternion::getIdentity(), toBt(center));
    const btTransform to(btQuaternion::getIdentity(), toBt(center + dir * distance));
    // Half the size of the capsule's bounding box, widening the box of the path so that it covers
    // the whole swept volume and not just the centre line.
    const Vec3 half(radius, std::max(height * 0.5f, radius), radius);
    const Vec3 end = center + dir * distance;
    lookedInto(glm::min(center, end) - half, glm::max(center, end) + half);
    SweepFilter cb(*impl_, filter, from.getOrigin(), to.getOrigin());
    impl_->dynamics.convexSweepTest(&capsule, from, to, cb);
    if (!cb.hasHit()) return false;
    hit.collider = entryOf(cb.m_hitCollisionObject)->collider;
    hit.distance = cb.m_closestHitFraction * distance;
    hit.point = toVec3(cb.m_hitPointWorld);
    hit.normal = glm::normalize(toVec3(cb.m_hitNormalWorld));
    // The normal is made to face against the movement, as in raycast.
    if (glm::dot(hit.normal, dir) > 0) hit.normal = -hit.normal;
    return true;
}

std::vector<Penetration> PhysicsSystem::capsuleOverlaps(Vec3 center, float radius, float height,
                                                        const QueryFilter& filter) {
    ++queries_;
    if (!finite(center) || !(radius > 0) || !std::isfinite(height)) return {};
    prepareQuery();
    btCapsuleShape capsule(radius, std::max(0.0f, height - 2 * radius));
    const Vec3 half(radius, std::max(height * 0.5f, radius), radius);
    lookedInto(center - half, center + half);
    // A temporary object that is not added to the world; contactTest compares it with the world's
    // objects and leaves them as they are.
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapCollector cb(*impl_, filter, probe);
    impl_->dynamics.contactTest(&probe, cb);
    // Ordered by creation of the colliders, so equal scenes give equal lists however Bullet met
    // the shapes.
    std::sort(cb.found.begin(), cb.found.end(),
              [](const Penetration& a, const Penetration& b) { return a.collider.id().serial < b.collider.id().serial; });
    return cb.found;
}

// ==================================================================== free functions

PhysicsSystem& installPhysics(World& world) {
    // Calling this again returns the system already there and registers nothing twice.
    if (PhysicsSystem* existing = world.system<PhysicsSystem>()) return *existing;
    PhysicsSystem& physics = world.addSystem<PhysicsSystem>(world);
    // Components enabled before the system existed could not register with it, so those that are
    // active now are added here.
    world.visit([&](GameObject& o) {
        if (!o.activeInHierarchy()) return false;
        for (const auto& comp : o.components()) {
            if (!comp->isActiveAndEnabled()) continue;
            if (auto* c = dynamic_cast<Collider*>(comp.get())) physics.add(*c);
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) physics.add(*rb);
        }
        return true;
    });
    return physics;
}

void drawDebugLine(World& world, Vec3 from, Vec3 to, Color color) {
    // In a world without physics the line is silently dropped, so debug drawing needs no check by
    // the caller.
    if (PhysicsSystem* p = world.system<PhysicsSystem>()) p->drawLine(from, to, color);
}

void drawDebugRay(World& world, Vec3 from, Vec3 direction, Color color) {
    if (PhysicsSystem* p = world.system<PhysicsSystem>()) p->drawRay(from, direction, color);
}

}  // namespace mg
