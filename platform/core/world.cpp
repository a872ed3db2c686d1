/*
 * Advances a game world frame by frame and owns its objects, systems and scene changes. A frame
 * sets the clock, runs queued starts, fixed steps, updates, posted callbacks, scheduled work and
 * late updates, and only then applies destroys and scene loads. Hooks may therefore request a
 * destroy or a load at any point, since the raw pointers held by the walks stay valid until the
 * end of the frame. Components enter the hook lists after their start and are nulled there on
 * destruction, then compacted once nothing is walking. Trees can be built staged, without hooks,
 * and activated later; cloning and scene switching both rely on that.
 */
#include "platform/core/world.h"

#include "platform/core/registry.h"

#include <algorithm>
#include <cmath>

namespace mg {

World::World(WorldConfig config) : config_(config), random_(config.seed) {
    // Every class is known before the first world runs; from here on the registry and its tables only read.
    Registry::global().freeze();
    time_.fixedDeltaTime = config.fixedDeltaTime;
    time_.maxFixedStepsPerFrame = config.maxFixedStepsPerFrame;
    scheduler_ = std::make_unique<Scheduler>(*this);
}

// Pending routines and calls go first because they may refer to objects. The raw-pointer lists are
// emptied before objects_ frees what they point at, and the handle table is returned only once no
// object is left.
World::~World() {
    tearingDown_ = true;
    scheduler_->clear();
    // Destroy without hooks: the world is going away, nothing may call into it any more.
    roots_.clear();
    updateList_.clear();
    lateList_.clear();
    fixedList_.clear();
    objects_.clear();
    systems_.clear();
    HandleTable::giveBack(*handles_);
}

// ---------------------------------------------------------------- frame

void World::step(float dt) {
    // Written as a negated comparison so that NaN is caught too, since every comparison with NaN
    // is false. The frame still runs, with zero time.
    if (!(dt >= 0) || !std::isfinite(dt)) {
        log_.error("World::step: frame time must be a finite number >= 0");
        dt = 0;
    }
    time_.frameCount += 1;
    time_.unscaledDeltaTime = dt;
    // Fixed for the whole frame before any hook runs, so a time scale changed by a hook reaches
    // deltaTime in the next frame. runFixedSteps reads the scale itself, so a start that sets it
    // to 0 already stops this frame's fixed steps.
    time_.deltaTime = dt * time_.timeScale;
    time_.time += static_cast<double>(dt) * time_.timeScale;
    time_.unscaledTime += dt;
    time_.realtimeSinceStartup += dt;

    input_.beginFrame();
    // Systems are walked by index because a hook may call addSystem, and the push_back could
    // invalidate iterators.
    for (std::size_t si = 0; si < systems_.size(); ++si) systems_[si]->beginFrame();
    runPendingStarts();
    runFixedSteps();
    // A second pass, so that components enabled during the fixed steps get their start before this
    // frame's update.
    runPendingStarts();
    runList(updateList_, HookUpdate);
    // Between frames: button presses, SDK notifications.
    for (std::size_t si = 0; si < systems_.size(); ++si) systems_[si]->afterUpdate();
    std::vector<std::function<void()>> posted;
    // Swapped out before running: a callback that posts another one adds to the emptied queue,
    // which waits for the next frame.
    posted.swap(posted_);
    for (auto& p : posted) guarded("posted callback", p);
    scheduler_->runDue();
    runList(lateList_, HookLateUpdate);
    for (std::size_t si = 0; si < systems_.size(); ++si) systems_[si]->afterLateUpdate();
    scheduler_->runEndOfFrame();
    processDestroys();
    processSceneLoads();
    // Activating a new scene runs its hooks, and these may request destroys; this pass applies
    // them in the same frame.
    processDestroys();
    // Erasing list entries shifts indices, so it waits until this frame's hook walks are over.
    compactLists();
    for (std::size_t si = 0; si < systems_.size(); ++si) systems_[si]->endOfFrame();
}

// Turns scaled frame time into whole fixed steps and carries the remainder over. With a step of
// 0.02, a frame of 0.05 runs two steps and leaves 0.01. With a budget of 8, a frame of 1.0 runs
// eight steps, and the 0.84 left over is cut to 0.02, so one step is already due next frame. At
// time scale 0 nothing runs and the remainder is kept.
void World::runFixedSteps() {
    if (time_.timeScale <= 0) return;
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    const float frameDelta = time_.deltaTime;
    while (fixedAccumulator_ + Scheduler::kDueTolerance >= time_.fixedDeltaTime && steps < time_.maxFixedStepsPerFrame) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
        time_.inFixedStep = true;
        // Hooks that read deltaTime inside a fixed step see the step length; the frame's own value
        // is put back after each step.
        time_.deltaTime = time_.fixedDeltaTime;
        runList(fixedList_, HookFixedUpdate);
        for (std::size_t si = 0; si < systems_.size(); ++si) systems_[si]->fixedStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
    // Frames far longer than the step budget drop the backlog instead of spiralling.
    if (steps == time_.maxFixedStepsPerFrame) fixedAccumulator_ = std::min<double>(fixedAccumulator_, time_.fixedDeltaTime);
    // The tolerance lets a step run slightly early, which can leave the remainder just below zero.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

namespace {
// Gives runHookList the hook's name for error lines at compile time. The primary template has no
// definition, so using another hook without a specialization does not compile.
template <void (Component::*Hook)()>
struct HookName;
template <>
struct HookName<&Component::update> {
    static constexpr const char* value = "update";
};
template <>
struct HookName<&Component::lateUpdate> {
    static constexpr const char* value = "lateUpdate";
};
template <>
struct HookName<&Component::fixedUpdate> {
    static constexpr const char* value = "fixedUpdate";
};
}  // namespace

// One guard around the whole walk instead of one per call: a callback that throws is reported with its
// component, and the walk resumes with the next one.
template <void (Component::*Hook)()>
void World::runHookList(std::vector<Component*>& list) {
    // The index lives outside the try block so that it survives an exception. Destruction nulls
    // entries instead of erasing them, so positions stay stable during the walk.
    const std::size_t n = list.size();
    std::size_t i = 0;
    while (i < n) {
        try {
            for (; i < n; ++i) {
                Component* c = list[i];
                if (c && c->enabledState_) (c->*Hook)();
            }
        } catch (const MissingReference& e) {
            reportError(list[i]->describe() + " " + HookName<Hook>::value, "missing reference", e.what());
            // Steps past the component that threw; without this the loop would call it again
            // endlessly.
            ++i;
        } catch (const std::exception& e) {
            reportError(list[i]->describe() + " " + HookName<Hook>::value, "exception", e.what());
            ++i;
        }
    }
}

void World::runList(std::vector<Component*>& list, std::uint32_t hook) {
    switch (hook) {
        case HookUpdate: runHookList<&Component::update>(list); break;
        case HookLateUpdate: runHookList<&Component::lateUpdate>(list); break;
        default: runHookList<&Component::fixedUpdate>(list); break;
    }
}

void World::runPendingStarts() {
    // Starts may enable more components; keep going until the queue settles.
    while (!startQueue_.empty()) {
        // Works on a swapped-out batch, because a start may enable components and so append to
        // startQueue_ during the loop.
        std::vector<Ref<Component>> queue;
        queue.swap(startQueue_);
        for (auto& ref : queue) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared before the checks below: a component that was disabled before its start is
            // dropped here and must be able to queue again when it is next enabled.
            c->startQueued_ = false;
            if (c->started_ || !c->enabledState_ || c->destroyRequested_) continue;
            // Set before the call, so that switching itself off and on inside start does not queue
            // a second one. A start that throws still counts as done, and the component joins its
            // lists.
            c->started_ = true;
            guarded(*c, "start", [c] { c->start(); });
            // Joining the lists only here guarantees that no update precedes start. List order is
            // therefore the order of starts, not hierarchy order.
            if (c->hooks_ & HookUpdate) updateList_.push_back(c);
            if (c->hooks_ & HookLateUpdate) lateList_.push_back(c);
            if (c->hooks_ & HookFixedUpdate) fixedList_.push_back(c);
        }
    }
}

// Zero is accepted and pauses scaled time; NaN fails the comparison and is rejected like a
// negative value.
void World::setTimeScale(float scale) {
    if (!(scale >= 0) || !std::isfinite(scale)) {
        log_.error(fmt::format("time scale {} rejected; it stays {}", scale, time_.timeScale));
        return;
    }
    time_.timeScale = scale;
}

// Unlike the time scale, zero is refused, since a step of zero length would never use up the
// accumulated time.
void World::setFixedDeltaTime(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) {
        log_.error(fmt::format("fixed step {} rejected; it stays {}", dt, time_.fixedDeltaTime));
        return;
    }
    time_.fixedDeltaTime = dt;
}

void World::post(std::function<void()> callback) { posted_.push_back(std::move(callback)); }

// The guarded calls and the hook walks report here, which is what errorCount counts. Messages
// written straight to log_, such as a refused scene, do not raise errors_.
void World::reportError(const std::string& where, const char* kind, const std::string& what) {
    ++errors_;
    log_.error(where + ": " + kind + ": " + what);
}

// ---------------------------------------------------------------- objects

GameObject& World::createObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *owned;
    // The object remembers its slot in objects_, so it can be removed without a search. Whoever
    // moves an entry must update this index.
    o.worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    o.parent_ = parent;
    o.poseChanged();
    if (parent) {
        parent->children_.push_back(&o);
    } else {
        roots_.push_back(&o);
        // Only roots are stamped, because switchScene decides per root which trees belong to the
        // old scene.
        o.sceneSerial_ = sceneSerial_;
    }
    o.refreshActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
    return o;
}

// Forcing activeInHierarchy_ to false is what holds the hooks back: children take their state from
// the parent, and componentAttached does nothing on an inactive object.
GameObject& World::createStagedRoot(std::string name) {
    GameObject& o = createObject(std::move(name));
    o.staged_ = true;
    o.activeInHierarchy_ = false;
    return o;
}

void World::activateStaged(GameObject& root) {
    if (!root.staged_) return;
    root.staged_ = false;
    // A root whose own flag is off stays inactive; its hooks wait until something activates it.
    if (root.activeSelf_) onActivated(root);
}

void World::discardStaged(GameObject& root) {
    if (!root.staged_) return;
    // Staged objects never ran a hook, so they go without any.
    std::vector<GameObject*> doomed;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        doomed.push_back(&o);
        for (GameObject* c : o.children_) collect(*c);
    };
    // The whole subtree is gathered before anything is freed, because an object's children_ list
    // goes away with the object.
    collect(root);
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &root), roots_.end());
    for (GameObject* o : doomed) {
        const std::size_t i = o->worldIndex_;
        // Removal swaps with the last entry. Removing slot 1 of 4 moves the object from slot 3
        // into slot 1, corrects its index to 1 and pops the doomed one from the back. If the
        // object is already last, the swap changes nothing.
        std::swap(objects_[i], objects_.back());
        objects_[i]->worldIndex_ = i;
        objects_.pop_back();
    }
}

// On an inactive object nothing happens yet: created_ stays false and onActivated delivers
// onCreated later.
void World::componentAttached(Component& c) {
    if (c.object_->activeInHierarchy_) {
        c.created_ = true;
        guarded(c, "onCreated", [&] { c.onCreated(); });
        // Checked again because onCreated may have disabled the component, switched off its object
        // or requested a destroy.
        if (c.enabled_ && c.object_->activeInHierarchy_ && !c.destroyRequested_) deliverEnable(c);
    }
}

void World::componentEnabledChanged(Component& c) {
    // A change made while the object is inactive needs no hook now, as onActivated reads enabled_
    // when the object comes back.
    if (!c.created_ || !c.object_->activeInHierarchy_ || c.destroyRequested_) return;
    if (c.enabled_)
        deliverEnable(c);
    else
        deliverDisable(c);
}

// enabled_ is what was asked for, enabledState_ what the component was last told. Comparing
// against the latter keeps onEnable and onDisable strictly alternating, and setting it before the
// hook lets a component disable itself inside onEnable.
void World::deliverEnable(Component& c) {
    if (c.enabledState_) return;
    c.enabledState_ = true;
    guarded(c, "onEnable", [&] { c.onEnable(); });
    // Queued even if onEnable has just switched the component off again; runPendingStarts checks
    // the state when the start is due.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.emplace_back(&c);
    }
}

void World::deliverDisable(Component& c) {
    if (!c.enabledState_) return;
    c.enabledState_ = false;
    guarded(c, "onDisable", [&] { c.onDisable(); });
}

void World::onActivated(GameObject& object) {
    // First the whole subtree counts as active, so that components created below can already find each other;
    // then the hooks run in pre-order, an object before its children, components in their order.
    std::vector<GameObject*> activated;
    std::function<void(GameObject&, bool)> mark = [&](GameObject& o, bool parentActive) {
        const bool was = o.activeInHierarchy_;
        o.refreshActiveInHierarchy(parentActive);
        if (!o.activeInHierarchy_) return;
        // Only objects that change from inactive to active are collected, so those already active
        // do not get their hooks again.
        if (!was) activated.push_back(&o);
        for (GameObject* c : o.children_) mark(*c, true);
    };
    mark(object, object.parent_ ? object.parent_->activeInHierarchy_ : true);
    for (GameObject* o : activated) {
        // Walked by index because a hook may attach components. Such a newcomer has already been
        // enabled through componentAttached, and deliverEnable ignores the repeat.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            if (!o->activeInHierarchy_) break;  // a hook switched it off again
            Component& c = *o->components_[i];
            if (c.destroyRequested_) continue;
            if (!c.created_) {
                c.created_ = true;
                guarded(c, "onCreated", [&] { c.onCreated(); });
            }
            if (c.enabled_ && o->activeInHierarchy_ && !c.destroyRequested_) deliverEnable(c);
        }
    }
}

void World::onDeactivated(GameObject& object) {
    std::vector<GameObject*> deactivated;
    std::function<void(GameObject&, bool)> mark = [&](GameObject& o, bool parentActive) {
        const bool was = o.activeInHierarchy_;
        o.refreshActiveInHierarchy(parentActive);
        // A subtree that was already inactive has nothing to switch off, so the walk does not
        // descend into it.
        if (!was) return;
        deactivated.push_back(&o);
        for (GameObject* c : o.children_) mark(*c, o.activeInHierarchy_);
    };
    mark(object, object.parent_ ? object.parent_->activeInHierarchy_ : !object.staged_);
    for (GameObject* o : deactivated) {
        if (o->activeInHierarchy_) continue;  // reactivated by a hook meanwhile
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            deliverDisable(c);
            // Routines stop even for a component that was already disabled. Disabling a component
            // alone, through componentEnabledChanged, does not stop them, and delayed calls are
            // cancelled only on destruction.
            scheduler_->stopAllOf(c);
        }
    }
}

void World::destroy(GameObject& object, float delay) {
    if (delay > 0) {
        scheduler_->destroyLater(object, delay);
        return;
    }
    // The flag keeps an object from being queued twice. It also blocks further enables, while the
    // object itself lives on until processDestroys.
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyQueue_.emplace_back(&object);
}

void World::destroy(Component& component) {
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    componentDestroyQueue_.emplace_back(&component);
}

// Serial 0 is never treated as an old scene by switchScene. It is set on the root, so the whole
// tree around the object survives, not just the object.
void World::dontDestroyOnLoad(GameObject& object) { object.root().sceneSerial_ = 0; }

namespace {

// Hands the caller a spare buffer's storage; a nested caller finds the spare empty and grows its own.
template <class T>
std::vector<T> takeSpare(std::vector<T>& spare) {
    std::vector<T> v;
    v.swap(spare);
    v.clear();
    return v;
}
template <class T>
void giveBackSpare(std::vector<T>& spare, std::vector<T>& v) {
    // Only the larger of the two buffers is kept, so after nested destroys the spare settles at
    // the biggest size needed.
    v.clear();
    if (v.capacity() > spare.capacity()) spare.swap(v);
}

// Parents come before their children in the result; destroyNow relies on this when it releases in
// reverse.
void collectSubtree(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (GameObject* c : o.children()) collectSubtree(*c, out);
}

}  // namespace

void World::processDestroys() {
    // Repeats until both queues are empty, because onDisable and onDestroy hooks may request more
    // destroys.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The queues keep their storage (they swap with spare buffers), so destroying allocates nothing once the
        // buffers have grown.
        std::vector<Ref<Component>> comps = takeSpare(spareComponentQueue_);
        comps.swap(componentDestroyQueue_);
        // A reference can be empty by now, for example when an earlier destroy in this batch took
        // the target with it.
        for (auto& r : comps)
            if (Component* c = r.get()) destroyComponentNow(*c);
        giveBackSpare(spareComponentQueue_, comps);
        std::vector<Ref<GameObject>> objs = takeSpare(spareObjectQueue_);
        objs.swap(destroyQueue_);
        for (auto& r : objs)
            if (GameObject* o = r.get()) destroyNow(*o);
        giveBackSpare(spareObjectQueue_, objs);
    }
}

void World::destroyComponentNow(Component& c) {
    GameObject& o = *c.object_;
    deliverDisable(c);
    scheduler_->stopAllOf(c);
    scheduler_->cancelInvoke(c, {});
    if (c.created_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
    // Systems are told while the component is still alive, so they can look it up and drop what
    // they hold.
    for (std::size_t si = 0; si < systems_.size(); ++si) systems_[si]->onComponentDestroyed(c);
    for (auto* list : {&updateList_, &lateList_, &fixedList_})
        for (auto& e : *list)
            if (e == &c) {
                // Nulled rather than erased, so indices in the list stay put until compactLists
                // runs.
                e = nullptr;
                listsDirty_ = true;
            }
    auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](auto& p) { return p.get() == &c; });
    // Erasing the owning pointer frees the component; c must not be used after this.
    if (it != o.components_.end()) o.components_.erase(it);
}

void World::destroyNow(GameObject& object) {
    // Disable hooks first (the subtree leaves the scene), then destroy hooks, then release.
    std::vector<GameObject*> subtree = takeSpare(spareSubtree_);
    collectSubtree(object, subtree);
    // The whole subtree is flagged and disabled before the first onDestroy, so a destroy hook
    // finds no sibling or child still enabled.
    for (GameObject* o : subtree) {
        o->destroyRequested_ = true;
        for (auto& c : o->components_) {
            c->destroyRequested_ = true;
            deliverDisable(*c);
            scheduler_->stopAllOf(*c);
            scheduler_->cancelInvoke(*c, {});
        }
    }
    for (GameObject* o : subtree) {
        // Components that never received onCreated get no onDestroy either, but the systems below
        // are told about them all the same.
        for (auto& c : o->components_)
            if (c->created_) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
        for (auto& s : systems_) {
            for (auto& c : o->components_) s->onComponentDestroyed(*c);
            s->onObjectDestroyed(*o);
        }
    }
    // List entries are cleared after the last hook and before the release, so no list keeps a
    // pointer to freed memory. Components without hooks were never listed and skip the search.
    for (GameObject* o : subtree)
        for (auto& c : o->components_)
            for (auto* list : {&updateList_, &lateList_, &fixedList_})
                if (c->hooks_) {
                    for (auto& e : *list)
                        if (e == c.get()) {
                            e = nullptr;
                            listsDirty_ = true;
                        }
                }
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
    // Release deepest first so no object outlives its parent's bookkeeping.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        // Read afresh for each object, because an earlier swap in this loop may have moved it to
        // another slot.
        const std::size_t i = o->worldIndex_;
        std::swap(objects_[i], objects_.back());
        objects_[i]->worldIndex_ = i;
        objects_.pop_back();
    }
    giveBackSpare(spareSubtree_, subtree);
}

void World::compactLists() {
    if (!listsDirty_) return;
    // std::remove keeps the surviving components in their order, so the call order does not
    // change.
    for (auto* list : {&updateList_, &lateList_, &fixedList_})
        list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
    listsDirty_ = false;
}

// ---------------------------------------------------------------- look-ups

void World::visit(const std::function<bool(GameObject&)>& fn) const {
    // A false result skips the subtree but does not end the walk: siblings and later roots are
    // still offered to fn.
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (!fn(o)) return;
        for (std::size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
    };
    for (std::size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

GameObject* World::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    visit([&](GameObject& o) {
        // Once something is found, the remaining visits return at once. An inactive object ends
        // its branch, since nothing below it can be active.
        if (found || !o.activeInHierarchy_) return false;
        if (o.tag_ == tag) found = &o;
        return !found;
    });
    return found;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    visit([&](GameObject& o) {
        if (!o.activeInHierarchy_) return false;
        if (o.tag_ == tag) out.push_back(&o);
        return true;
    });
    return out;
}

// A slash selects path matching. "Panel" finds the first active object of that name, while
// "Menu/Panel" must equal an object's complete path, not just the end of it.
GameObject* World::find(std::string_view nameOrPath) const {
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    GameObject* found = nullptr;
    visit([&](GameObject& o) {
        if (found || !o.activeInHierarchy_) return false;
        if (isPath ? o.path() == nameOrPath : o.name_ == nameOrPath) found = &o;
        return !found;
    });
    return found;
}

// ---------------------------------------------------------------- instantiate

namespace {
class MapRemap : public RefRemap {
public:
    explicit MapRemap(const std::vector<std::pair<HandleId, HandleId>>& m) : map_(m) {}
    HandleId map(HandleId id) const override {
        for (const auto& [from, to] : map_)
            if (from == id) return to;
        // An id outside the copied subtree is returned unchanged, so references to other objects
        // still point at those objects.
        return id;
    }

private:
    // Held by reference: the pair list must outlive the remapper.
    const std::vector<std::pair<HandleId, HandleId>>& map_;
};
}  // namespace

GameObject& World::cloneTree(const GameObject& original, GameObject* parent,
                             std::vector<std::pair<HandleId, HandleId>>& map,
                             std::vector<std::pair<Component*, const Component*>>& copies) {
    // Only the outermost call has no parent and makes a staged root. The descendants hang below it
    // and inherit its inactive state, so nothing copied here runs a hook.
    GameObject& o = parent ? createObject(original.name_, parent) : createStagedRoot(original.name_);
    o.tag_ = original.tag_;
    o.layer_ = original.layer_;
    o.activeSelf_ = original.activeSelf_;
    o.local_ = original.local_;
    o.poseChanged();
    o.refreshActiveInHierarchy(parent ? parent->activeInHierarchy_ : false);
    map.emplace_back(original.id_, o.id_);
    for (const auto& c : original.components_) {
        if (c->destroyRequested_) continue;
        if (!c->class_->copy) {
            log_.warning("instantiate: " + c->describe() + " cannot be copied (not registered); left out");
            continue;
        }
        std::unique_ptr<Component> copy = c->class_->copy(*c);
        // The copy is wired by hand instead of going through componentAttached, and it gets a
        // handle of its own because the original's handle must keep naming the original.
        copy->object_ = &o;
        copy->class_ = c->class_;
        copy->hooks_ = c->hooks_;
        copy->id_ = handles_->acquire(copy.get());
        map.emplace_back(c->id_, copy->id_);
        copies.emplace_back(copy.get(), c.get());
        o.components_.push_back(std::move(copy));
    }
    for (const GameObject* child : original.children_) cloneTree(*child, &o, map, copies);
    return o;
}

GameObject& World::cloneForInstantiate(const GameObject& original) {
    // The copy is built staged and its references are pointed into the copy before anything of it runs.
    std::vector<std::pair<HandleId, HandleId>> map;
    std::vector<std::pair<Component*, const Component*>> copies;
    GameObject& copy = cloneTree(original, nullptr, map, copies);
    copy.name_ = original.name_ + "(Clone)";
    MapRemap remap(map);
    // Runs only after the whole tree is copied, since a field may refer to an object or component
    // that was cloned later than its owner.
    for (auto& [c, from] : copies)
        for (const FieldInfo& f : c->class_->fields)
            if (f.isReference && f.ownerOf) f.remap(f.ownerOf(c), remap);
    return copy;
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
    if (!parent) return instantiate(original, original.position(), original.rotation(), nullptr);
    GameObject& copy = cloneForInstantiate(original);
    // The parent now decides whether the copy is active. Calling activateStaged instead would run
    // the hooks while the copy is still a root.
    copy.staged_ = false;
    copy.setParent(parent, false);  // keeps the original's local pose; activates with an active parent
    return copy;
}

GameObject& World::instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
    // Placed before activation so that its created step already sees the pose.
    GameObject& copy = cloneForInstantiate(original);
    // Position and rotation are world values. They are set while the copy is a root, and setParent
    // then keeps the world pose.
    copy.local_.position = position;
    copy.local_.rotation = rotation;
    copy.local_.scale = original.local_.scale;
    copy.poseChanged();
    if (parent) {
        copy.staged_ = false;
        copy.setParent(parent, true);
    } else {
        activateStaged(copy);
    }
    return copy;
}

// ---------------------------------------------------------------- scenes

bool World::loadScene(std::string_view name) {
    if (!sceneProvider_ || !sceneProvider_->exists(name)) {
        log_.error("scene \"" + std::string(name) + "\" does not exist; staying in \"" + activeScene_ + "\"");
        return false;
    }
    if (pendingLoad_ && *pendingLoad_ != name)
        log_.info("scene load of \"" + *pendingLoad_ + "\" replaced by \"" + std::string(name) +
                  "\" requested in the same frame");
    // Only recorded here; processSceneLoads applies it at the end of the frame.
    pendingLoad_ = std::string(name);
    return true;
}

std::shared_ptr<AsyncLoad> World::loadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncLoad>();
    op->scene = std::string(name);
    if (!sceneProvider_ || !sceneProvider_->exists(name)) {
        log_.error("scene \"" + std::string(name) + "\" does not exist; staying in \"" + activeScene_ + "\"");
        // An unknown scene yields a finished, failed operation instead of null, so a caller that
        // polls isDone stops waiting at once.
        op->failed = true;
        op->isDone = true;
        return op;
    }
    asyncLoads_.push_back(op);
    return op;
}

bool World::loadSceneNow(std::string_view name) {
    if (!sceneProvider_ || !sceneProvider_->exists(name)) {
        log_.error("scene \"" + std::string(name) + "\" does not exist");
        return false;
    }
    const bool switched = switchScene(std::string(name));
    // Applies destroys requested by the new scene's activation hooks. Together with compactLists
    // this must not happen during a hook walk, hence only outside a frame.
    processDestroys();
    compactLists();
    return switched;
}

void World::processSceneLoads() {
    // Asynchronous loads advance by a fixed share of the scene's objects per frame, so progress is the same on
    // every machine.
    std::string asyncReady;
    for (auto& op : asyncLoads_) {
        if (op->isDone) continue;
        const std::size_t objects = std::max<std::size_t>(1, sceneProvider_->objectCountHint(op->scene));
        // Rounds up: 130 objects at 64 per frame take (130 + 63) / 64 = 3 frames, with progress
        // 0.3, 0.6 and 0.9. It then stays at 0.9 until activation is allowed.
        const std::size_t frames = std::max<std::size_t>(1, (objects + config_.asyncObjectsPerFrame - 1) / config_.asyncObjectsPerFrame);
        op->framesLoaded = std::min(op->framesLoaded + 1, frames);
        op->progress = op->framesLoaded == frames ? 0.9f : 0.9f * static_cast<float>(op->framesLoaded) / static_cast<float>(frames);
        // One asynchronous scene is activated per frame at most, the earliest requested first;
        // other ready ones stay in the list.
        if (op->framesLoaded == frames && op->allowSceneActivation && asyncReady.empty()) asyncReady = op->scene;
    }
    std::string target;
    bool fromAsync = false;
    // A plain loadScene takes precedence, and a ready asynchronous load then waits for a later
    // frame.
    if (pendingLoad_) {
        target = *pendingLoad_;
        pendingLoad_.reset();
    } else if (!asyncReady.empty()) {
        target = asyncReady;
        fromAsync = true;
    }
    if (target.empty()) return;
    const bool switched = switchScene(target);
    // A successful plain load also completes asynchronous requests for the same scene, even
    // half-loaded ones. If a plain load fails, they are left to continue.
    if (switched || fromAsync)
        for (auto& op : asyncLoads_)
            if (!op->isDone && op->scene == target) {
                // A load that failed to build is over too: it is reported once, not retried every frame.
                op->failed = !switched;
                op->progress = switched ? 1.0f : op->progress;
                op->isDone = true;
            }
    asyncLoads_.erase(std::remove_if(asyncLoads_.begin(), asyncLoads_.end(), [](auto& op) { return op->isDone; }),
                      asyncLoads_.end());
}

bool World::switchScene(const std::string& name) {
    const std::uint64_t oldSerial = sceneSerial_;
    const std::uint64_t newSerial = sceneSerial_ + 1;
    // Build first: a scene that fails to build leaves the current one in place.
    const std::size_t rootsBefore = roots_.size();
    // Raised before building because createObject stamps roots with the current serial; a failed
    // build puts the old one back.
    sceneSerial_ = newSerial;
    const std::string error = sceneProvider_->build(*this, name);
    std::vector<GameObject*> built(roots_.begin() + static_cast<std::ptrdiff_t>(rootsBefore), roots_.end());
    if (!error.empty()) {
        sceneSerial_ = oldSerial;
        for (GameObject* r : built) discardStaged(*r);
        log_.error("scene \"" + name + "\" could not be loaded: " + error + "; staying in \"" + activeScene_ + "\"");
        return false;
    }
    for (GameObject* r : built) r->sceneSerial_ = newSerial;
    std::vector<GameObject*> old;
    // With a switch from serial 4 to 5, roots stamped 4 are destroyed, while those with 5 and the
    // persistent ones with 0 stay.
    for (GameObject* r : roots_)
        if (r->sceneSerial_ != 0 && r->sceneSerial_ != newSerial) old.push_back(r);
    for (GameObject* r : old) destroy(*r);
    // The old scene's destroy hooks finish here, before any hook of the new scene runs.
    processDestroys();
    activeScene_ = name;
    time_.sceneLoadTime = time_.time;
    for (std::size_t si = 0; si < systems_.size(); ++si) systems_[si]->onSceneChanged();
    // Comes last, so the new scene's first hooks already see its name, its load time and systems
    // that have been told of the change.
    for (GameObject* r : built) activateStaged(*r);
    return true;
}

std::string World::uniqueName(const GameObject& o) const { return o.path(); }

}  // namespace mg
