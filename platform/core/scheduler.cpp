#include "platform/core/scheduler.h"

#include "platform/core/world.h"

#include <algorithm>

namespace mg {
namespace {
std::uint32_t indexOf(std::uint64_t id) { return static_cast<std::uint32_t>(id & 0xffffffffu); }
std::uint32_t generationOf(std::uint64_t id) { return static_cast<std::uint32_t>(id >> 32); }
std::uint64_t makeId(std::uint32_t index, std::uint32_t generation) {
    return (static_cast<std::uint64_t>(generation) << 32) | index;
}
}  // namespace

Scheduler::Scheduler(World& world) : world_(world) {}
Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    freeRoutines_.clear();
    liveRoutines_ = 0;
    heap_.clear();
    invokes_.clear();
    endOfFrame_.clear();
}

Scheduler::RoutineState* Scheduler::state(std::uint64_t id) {
    const std::uint32_t index = indexOf(id);
    if (id == 0 || index >= routines_.size()) return nullptr;
    RoutineState& s = routines_[index];
    return s.live && s.generation == generationOf(id) ? &s : nullptr;
}

const Scheduler::RoutineState* Scheduler::state(std::uint64_t id) const {
    return const_cast<Scheduler*>(this)->state(id);
}

void Scheduler::push(EntryKind kind, double due, std::uint64_t target, std::uint32_t token, HandleId object,
                     bool eligibleThisFrame) {
    const std::int64_t frame = world_.frameCount() - (eligibleThisFrame ? 1 : 0);
    heap_.push_back(Entry{due, nextSeq_++, frame, kind, target, token, object});
    std::push_heap(heap_.begin(), heap_.end(), Later{});
}

RoutineHandle Scheduler::start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner.gameObject().activeInHierarchy() || owner.isDestroyRequested()) {
        Log::warning(owner.describe() + ": routine not started because the object is inactive");
        return {};
    }
    std::uint32_t index;
    if (!freeRoutines_.empty()) {
        index = freeRoutines_.back();
        freeRoutines_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(routines_.size());
        routines_.emplace_back();
    }
    RoutineState& s = routines_[index];
    s.generation += 1;
    const std::uint64_t id = makeId(index, s.generation);
    s.handle = routine.release();
    s.owner = owner.handleId();
    s.token = 0;
    s.running = false;
    s.stopped = false;
    s.live = true;
    s.waiters.clear();
    s.handle.promise().scheduler = this;
    s.handle.promise().id = id;
    ++liveRoutines_;
    owner.routines_.push_back(id);
    // Keep the owner's list short: drop ids of routines that have ended.
    if (owner.routines_.size() > 16)
        owner.routines_.erase(std::remove_if(owner.routines_.begin(), owner.routines_.end(),
                                             [this](std::uint64_t r) { return state(r) == nullptr; }),
                              owner.routines_.end());
    resume(id);
    return RoutineHandle{id};
}

void Scheduler::resume(std::uint64_t id) {
    RoutineState* s = state(id);
    if (!s || s->stopped) return;
    s->running = true;
    ++s->token;  // invalidates whatever entry led here
    Routine::Handle h = s->handle;
    h.resume();
    s = state(id);  // routines_ may have grown while it ran
    s->running = false;
    if (h.done() || s->stopped) finish(id);
}

void Scheduler::finish(std::uint64_t id) {
    RoutineState* s = state(id);
    if (!s) return;
    Routine::Handle h = s->handle;
    std::exception_ptr error = h ? h.promise().error : nullptr;
    const HandleId owner = s->owner;
    std::vector<std::uint64_t> waiters = std::move(s->waiters);
    s->live = false;
    s->handle = {};
    s->waiters.clear();
    freeRoutines_.push_back(indexOf(id));
    --liveRoutines_;
    if (h) h.destroy();
    if (error) {
        auto* c = static_cast<Component*>(HandleTable::lookup(owner));
        const std::string where = c ? c->describe() + " routine" : std::string("routine of a destroyed component");
        world_.guarded(where.c_str(), [&] { std::rethrow_exception(error); });
    }
    for (std::uint64_t w : waiters)
        if (RoutineState* ws = state(w)) push(EntryKind::Resume, world_.time().time, w, ws->token, {}, true);
}

void Scheduler::stop(RoutineHandle handle) {
    RoutineState* s = state(handle.id);
    if (!s) return;
    s->stopped = true;
    // A routine that stops itself finishes when it suspends; the rest of its current step still runs.
    if (!s->running) finish(handle.id);
}

void Scheduler::stopAllOf(Component& owner) {
    std::vector<std::uint64_t> ids;
    ids.swap(owner.routines_);
    for (std::uint64_t id : ids) stop(RoutineHandle{id});
}

bool Scheduler::isRunning(RoutineHandle handle) const {
    const RoutineState* s = state(handle.id);
    return s && !s->stopped;
}

void Scheduler::waitSeconds(std::uint64_t routine, float seconds) {
    if (RoutineState* s = state(routine)) push(EntryKind::Resume, world_.time().time + seconds, routine, s->token);
}

void Scheduler::waitNextFrame(std::uint64_t routine) {
    if (RoutineState* s = state(routine)) push(EntryKind::Resume, world_.time().time, routine, s->token);
}

void Scheduler::waitEndOfFrame(std::uint64_t routine) {
    if (RoutineState* s = state(routine)) endOfFrame_.emplace_back(routine, s->token);
}

bool Scheduler::waitRoutine(std::uint64_t routine, RoutineHandle other) {
    RoutineState* o = state(other.id);
    if (!o || o->stopped || other.id == routine) return false;
    o->waiters.push_back(routine);
    return true;
}

void Scheduler::invoke(Component& owner, const std::string& operation, float delay, float period) {
    if (!owner.classInfo().operation(operation)) {
        Log::error(owner.describe() + ": no operation named " + operation + " to call later");
        return;
    }
    const std::uint64_t id = nextInvoke_++;
    invokes_.emplace(id, InvokeState{owner.handleId(), operation, period, false});
    push(EntryKind::Invoke, world_.time().time + std::max(0.0f, delay), id, 0);
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view operation) {
    for (auto& [id, inv] : invokes_)
        if (inv.owner == owner.handleId() && (operation.empty() || inv.operation == operation)) inv.cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, std::string_view operation) const {
    for (const auto& [id, inv] : invokes_)
        if (!inv.cancelled && inv.owner == owner.handleId() && (operation.empty() || inv.operation == operation))
            return true;
    return false;
}

void Scheduler::destroyLater(GameObject& object, float delay) {
    push(EntryKind::Destroy, world_.time().time + std::max(0.0f, delay), 0, 0, object.handleId());
}

void Scheduler::fireInvoke(std::uint64_t id, const Entry& entry) {
    auto it = invokes_.find(id);
    if (it == invokes_.end()) return;
    auto* c = static_cast<Component*>(HandleTable::lookup(it->second.owner));
    if (it->second.cancelled || !c || c->isDestroyRequested() || c->gameObject().isDestroyRequested()) {
        invokes_.erase(it);
        return;
    }
    const std::string operation = it->second.operation;
    const float period = it->second.period;
    if (period > 0)
        push(EntryKind::Invoke, entry.due + period, id, 0);
    else
        invokes_.erase(it);
    if (const OperationInfo* op = c->classInfo().operation(operation))
        world_.guarded(*c, op->name.c_str(), [&] { op->call(*c, {}); });
}

void Scheduler::runDue() {
    const double now = world_.time().time + kDueTolerance;
    const std::int64_t frame = world_.frameCount();
    std::vector<Entry> notYet;
    while (!heap_.empty() && heap_.front().due <= now) {
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        Entry e = heap_.back();
        heap_.pop_back();
        if (e.frame >= frame) {  // registered in this very frame: at least one frame passes
            notYet.push_back(e);
            continue;
        }
        switch (e.kind) {
            case EntryKind::Resume: {
                RoutineState* s = state(e.target);
                if (s && s->token == e.token) resume(e.target);
                break;
            }
            case EntryKind::Invoke: fireInvoke(e.target, e); break;
            case EntryKind::Destroy:
                if (auto* o = static_cast<GameObject*>(HandleTable::lookup(e.object))) world_.destroy(*o);
                break;
        }
    }
    for (const Entry& e : notYet) {
        heap_.push_back(e);
        std::push_heap(heap_.begin(), heap_.end(), Later{});
    }
}

void Scheduler::runEndOfFrame() {
    std::vector<std::pair<std::uint64_t, std::uint32_t>> due;
    due.swap(endOfFrame_);
    for (auto [id, token] : due) {
        RoutineState* s = state(id);
        if (s && s->token == token) resume(id);
    }
}

void WaitSeconds::await_suspend(Routine::Handle h) const { h.promise().scheduler->waitSeconds(h.promise().id, seconds); }
void WaitNextFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->waitNextFrame(h.promise().id); }
void WaitEndOfFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->waitEndOfFrame(h.promise().id); }
bool WaitRoutine::await_ready() const noexcept { return other.id == 0; }
bool WaitRoutine::await_suspend(Routine::Handle h) const {
    // The other routine has already ended: go straight on.
    return h.promise().scheduler->waitRoutine(h.promise().id, other);
}

}  // namespace mg
