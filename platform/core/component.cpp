/*
 * Connects a component to the services of its world: log, scheduler and enabled-state tracking are
 * all reached through the owning object. Most calls therefore need the component to be attached
 * already; setEnabled() and describe() also work while it is detached. Routines and delayed calls
 * are handed to the scheduler with this component as their owner.
 */
#include "platform/core/component.h"

#include "platform/core/component_storage.h"
#include "platform/core/world.h"

namespace mg {

Component::~Component() {
    // A component that never received a handle has no table and nothing to release.
    if (id_.table) id_.table->release(id_);
}

void* Component::operator new(std::size_t bytes) { return component_storage::allocate(bytes); }
void Component::operator delete(void* p, std::size_t bytes) noexcept { component_storage::release(p, bytes); }

HandleId handleOf(const Component* c) { return c->handleId(); }
HandleId handleOf(const GameObject* o) { return o->handleId(); }

// Needs an owner: object_ is still null while the constructor runs, so world() and log() cannot be
// used there.
World& Component::world() const { return object_->world(); }

Log& Component::log() const { return world().log(); }

void Component::debugLog(std::string text) const { log().info(std::move(text)); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // While detached only the flag changes; there is no world to tell.
    if (object_) object_->world().componentEnabledChanged(*this);
}

// Returns the state the world has delivered through onEnable, not a fresh test of the enabled flag
// and the object's activity.
bool Component::isActiveAndEnabled() const { return enabledState_; }

RoutineHandle Component::startRoutine(Routine routine) { return world().scheduler().start(*this, std::move(routine)); }

RoutineHandle Component::startRoutine(std::string_view name) {
    const OperationInfo* op = classInfo().operation(name);
    // Being registered is not enough: the operation must be a routine and take no argument, since
    // it is called with an empty value.
    if (!op || !op->isRoutine || op->argument != ValueKind::None) {
        log().error(describe() + ": no routine named " + std::string(name));
        return {};
    }
    // The operation starts the routine itself; the handle is the newest routine of this component.
    op->call(*this, {});
    return routines_.empty() ? RoutineHandle{} : RoutineHandle{routines_.back()};
}

void Component::stopRoutine(RoutineHandle handle) { world().scheduler().stop(handle); }
void Component::stopAllRoutines() { world().scheduler().stopAllOf(*this); }
bool Component::isRunning(RoutineHandle handle) const { return object_->world().scheduler().isRunning(handle); }

void Component::invoke(std::string_view operation, float delay) {
    // The period of -1 is one that invokeRepeating() refuses, which keeps a single call distinct
    // from a repeating one.
    world().scheduler().invoke(*this, std::string(operation), delay, -1);
}
void Component::invokeRepeating(std::string_view operation, float firstDelay, float period) {
    // Written as a negation so that NaN is refused along with zero and negative periods.
    if (!(period > 0)) {
        log().error(describe() + ": repeating call of " + std::string(operation) + " needs a period above 0");
        return;
    }
    world().scheduler().invoke(*this, std::string(operation), firstDelay, period);
}
void Component::cancelInvoke() { world().scheduler().cancelInvoke(*this, {}); }
void Component::cancelInvoke(std::string_view operation) { world().scheduler().cancelInvoke(*this, operation); }
bool Component::isInvoking() const { return object_->world().scheduler().isInvoking(*this, {}); }
bool Component::isInvoking(std::string_view operation) const {
    return object_->world().scheduler().isInvoking(*this, operation);
}

std::string Component::describe() const {
    // Copes with a missing owner or class, so a component that is not fully set up can still be
    // named in a message.
    return (object_ ? object_->path() : std::string("<detached>")) + " [" + (class_ ? class_->name : "?") + "]";
}

namespace detail {
void startRoutineOn(Component& c, Routine r) { c.startRoutine(std::move(r)); }
}  // namespace detail

}  // namespace mg
