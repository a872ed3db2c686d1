/*
 * Implements the scene object: its place in the tree, its active state, its cached world pose and
 * its components. An object stands in exactly one sibling list, its parent's children_ or the
 * world's roots_, and the methods that move it work on whichever applies. Local poses are the
 * stored truth; world poses are computed on demand and marked stale down the tree on a change.
 * Changes of the effective active state are handed to the World, which is also told of each
 * attached component.
 */
#include "platform/core/game_object.h"

#include "platform/core/world.h"

#include <algorithm>

namespace mg {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    id_ = world.handles_->acquire(this);
}

GameObject::~GameObject() {
    // Components are destroyed while the object's id is still held and its other members still
    // exist.
    components_.clear();
    world_->handles_->release(id_);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root has no parent to ask; it counts as under an inactive one while it is staged.
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : !staged_;
    const bool now = active && parentActive;
    // Switching on a child below an inactive parent changes only activeSelf_, so the world is not
    // told.
    if (now == activeInHierarchy_) return;
    if (now)
        world_->onActivated(*this);
    else
        world_->onDeactivated(*this);
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

// Matches one path part per level. For "Arm/Hand" it looks for "Hand" below each child named
// "Arm", so a first "Arm" without a "Hand" does not end the search.
GameObject* GameObject::findChild(std::string_view namePath) const {
    const auto slash = namePath.find('/');
    const std::string_view first = namePath.substr(0, slash);
    for (GameObject* c : children_) {
        if (c->name_ != first) continue;
        if (slash == std::string_view::npos) return c;
        if (GameObject* deeper = c->findChild(namePath.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    // The object is taken out before the index is applied, so the index is its final position:
    // moving A to 1 in A, B, C gives B, A, C.
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

// The size is one too high once the object has been taken out; setSiblingIndex clamps it to the
// end.
void GameObject::setAsLastSibling() { setSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : world_->roots_.size())); }

bool GameObject::isChildOf(const GameObject& ancestor) const {
    // Starts at the object itself, so an object counts as its own child. setParent relies on this
    // to refuse parenting an object to itself.
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent && parent->isChildOf(*this)) {
        world().log().error("cannot make " + path() + " a child of its own descendant " + parent->path());
        return;
    }
    if (parent && &parent->world() != world_) {
        world().log().error("cannot parent " + path() + " to an object of another world");
        return;
    }
    // The world pose and the root's serial both depend on the old parent chain, so they are taken
    // before parent_ changes.
    const Pose world = worldPose();
    const std::uint64_t serial = root().sceneSerial_;
    auto& oldList = parent_ ? parent_->children_ : world_->roots_;
    oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
    parent_ = parent;
    poseChanged();
    (parent ? parent->children_ : world_->roots_).push_back(this);
    // An object that becomes a root takes over the serial of the root it was under.
    if (!parent) sceneSerial_ = serial;
    if (keepWorldPose) {
        // Chooses the local pose that gives the old world pose under the new parent. Without
        // keepWorldPose the local pose stays and the object moves with its new parent.
        local_ = parent ? relative(parent->worldPose(), world) : world;
        poseChanged();
    }

    // Comes last, so that the world is told only when the tree and the pose are settled.
    const bool parentActive = parent ? parent->activeInHierarchy_ : !staged_;
    const bool now = activeSelf_ && parentActive;
    if (now && !activeInHierarchy_)
        world_->onActivated(*this);
    else if (!now && activeInHierarchy_)
        world_->onDeactivated(*this);
}

Pose GameObject::worldPose() const {
    if (!worldPoseStale_) return worldPose_;
    // Asking the parent first refreshes all stale ancestors, so an object with a fresh pose has
    // only fresh ancestors.
    worldPose_ = parent_ ? compose(parent_->worldPose(), local_) : local_;
    worldPoseStale_ = false;
    return worldPose_;
}

void GameObject::poseChanged() {
    // If this pose is stale, those of all descendants are too, so the walk can stop. Repeated
    // changes between two reads therefore cost little.
    if (worldPoseStale_) return;
    worldPoseStale_ = true;
    for (GameObject* child : children_) child->poseChanged();
}

void GameObject::setPosition(Vec3 p) {
    if (!parent_) {
        local_.position = p;
        poseChanged();
        return;
    }
    Pose w = worldPose();
    w.position = p;
    // Only the position is taken over, which leaves the local rotation and scale untouched.
    local_.position = relative(parent_->worldPose(), w).position;
    poseChanged();
}

void GameObject::setRotation(Quat r) {
    r = glm::normalize(r);
    if (!parent_) {
        local_.rotation = r;
        poseChanged();
        return;
    }
    // Removes the parent's rotation from the wanted one: with the parent turned 30 degrees and 90
    // wanted about the same axis, the local rotation is 60.
    local_.rotation = glm::normalize(glm::inverse(parent_->rotation()) * r);
    poseChanged();
}

void GameObject::setPositionAndRotation(Vec3 p, Quat r) {
    setPosition(p);
    setRotation(r);
}

void GameObject::translate(Vec3 delta, bool inOwnAxes) {
    setPosition(position() + (inOwnAxes ? rotation() * delta : delta));
}

// Multiplying on the right turns about the object's own axes, on the left about those of the
// world.
void GameObject::rotate(Vec3 eulerDegrees, bool inOwnAxes) {
    const Quat q = quatFromEuler(eulerDegrees);
    if (inOwnAxes)
        setLocalRotation(local_.rotation * q);
    else
        setRotation(q * rotation());
}

void GameObject::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat q = angleAxis(degrees, axis);
    // Turns the offset from the point: from (3, 0, 0) around (1, 0, 0) by 180 degrees about y, the
    // offset (2, 0, 0) becomes (-2, 0, 0) and the position (-1, 0, 0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void GameObject::lookAt(Vec3 worldPoint, Vec3 worldUp) {
    const Vec3 dir = worldPoint - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(lookRotation(dir, worldUp));
}

Vec3 GameObject::transformPoint(Vec3 local) const {
    const Pose p = worldPose();
    // Scale, then rotation, then position; inverseTransformPoint undoes them in the reverse order.
    return p.position + p.rotation * (p.scale * local);
}

Vec3 GameObject::inverseTransformPoint(Vec3 world) const {
    const Pose p = worldPose();
    const Vec3 unrotated = glm::inverse(p.rotation) * (world - p.position);
    // An axis scaled to zero has no inverse; its coordinate becomes 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return Vec3(safeDiv(unrotated.x, p.scale.x), safeDiv(unrotated.y, p.scale.y), safeDiv(unrotated.z, p.scale.z));
}

// Leaves out position and scale, so the length is kept.
Vec3 GameObject::transformDirection(Vec3 local) const { return rotation() * local; }

Component& GameObject::addComponent(const ClassInfo& info) {
    if (!info.create) throw std::logic_error("class " + info.name + " cannot be created");
    return attach(info.create(), info, info.hooks);
}

// Returns the first match in the order of attachment, passing over components already asked to be
// destroyed, or null.
Component* GameObject::getComponent(const ClassInfo& info) const {
    for (const auto& c : components_)
        if (!c->isDestroyRequested() && c->classInfo().isA(info)) return c.get();
    return nullptr;
}

Component& GameObject::attach(std::unique_ptr<Component> component, const ClassInfo& info, std::uint32_t hooks) {
    // Stays valid after the move below, which hands over the pointer and not the component.
    Component& c = *component;
    c.object_ = this;
    c.class_ = &info;
    c.hooks_ = hooks;
    c.id_ = world_->handles_->acquire(&c);
    components_.push_back(std::move(component));
    // The owner, class, hooks and id must be set by now, as the world receives the component here.
    world_->componentAttached(c);
    return c;
}

void GameObject::sendMessage(std::string_view name, const Value& argument, bool requireReceiver) {
    // An inactive object drops the message without a warning, even when a receiver is required.
    if (!activeInHierarchy_) return;
    bool received = false;
    // Counted by index because an operation may add components, and a growing vector would
    // invalidate iterators.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.isDestroyRequested()) continue;
        const OperationInfo* op = c.classInfo().operation(name);
        if (!op) continue;
        received = true;
        world_->guarded(c, op->name.c_str(), [&] { op->call(c, argument); });
    }
    if (!received && requireReceiver) world().log().warning("message " + std::string(name) + " has no receiver on " + path());
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
    // A staged root stays inactive whatever parentActive says; for an object with a parent,
    // staged_ has no effect.
    activeInHierarchy_ = activeSelf_ && parentActive && !(parent_ == nullptr && staged_);
}

}  // namespace mg
