/*
 * Runs coroutine routines, delayed calls and delayed destroys from one set of queues, each item
 * stored as a small entry that refers to its work by number. The wait functions, invoke and
 * destroyLater go through push, which picks the queue; runDue takes entries out in order and
 * runEntry dispatches them; end-of-frame waits have a list of their own. Stopping or cancelling
 * leaves the queued entry behind, and ids and tokens are compared when it surfaces. Resumed code
 * can call back into this class and grow its containers, so entries are copied out and slots
 * looked up again around every resume.
 */
#include "platform/core/scheduler.h"

#include "platform/core/world.h"

#include <algorithm>

namespace mg {
namespace {
std::uint32_t indexOf(std::uint64_t id) { return static_cast<std::uint32_t>(id & 0xffffffffu); }
std::uint32_t generationOf(std::uint64_t id) { return static_cast<std::uint32_t>(id >> 32); }
// Slot index in the low half, generation in the high half: slot 3 in generation 2 gives
// 0x200000003. The first use of a slot has generation 1, so slot 0 does not yield id 0, which
// stands for "no routine".
std::uint64_t makeId(std::uint32_t index, std::uint32_t generation) {
    return (static_cast<std::uint64_t>(generation) << 32) | index;
}
}  // namespace

Scheduler::Scheduler(World& world) : world_(world) {}
Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
    // Frames are destroyed directly rather than through finish, so no waiter is queued and no
    // stored exception is reported.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    freeRoutines_.clear();
    liveRoutines_ = 0;
    heap_.clear();
    waiting_.clear();
    ready_.clear();
    destroySlots_.clear();
    freeDestroySlots_.clear();
    invokes_.clear();
    endOfFrame_.clear();
}

// The pointer is valid only until routines_ grows, so look it up again after anything that can
// start a routine. An id whose slot was reused fails the generation test and gives null, as an
// ended routine does.
Scheduler::RoutineState* Scheduler::state(std::uint64_t id) {
    const std::uint32_t index = indexOf(id);
    if (id == 0 || index >= routines_.size()) return nullptr;
    RoutineState& s = routines_[index];
    return s.live && s.generation == generationOf(id) ? &s : nullptr;
}

const Scheduler::RoutineState* Scheduler::state(std::uint64_t id) const {
    return const_cast<Scheduler*>(this)->state(id);
}

// The target carries the slot's wait token, not its generation. Any later resume raises the token,
// so an entry left from an earlier wait no longer matches.
void Scheduler::pushResume(std::uint64_t routine, double due, bool eligibleThisFrame) {
    if (RoutineState* s = state(routine))
        push(EntryKind::Resume, due, (static_cast<std::uint64_t>(s->token) << 32) | indexOf(routine), eligibleThisFrame);
}

void Scheduler::push(EntryKind kind, double due, std::uint64_t target, bool eligibleThisFrame) {
    // The sequence number sits above the kind byte, so comparing orders compares registration
    // first: sequence 5 with kind Invoke (1) gives 5 * 256 + 1 = 1281.
    const Entry entry{due, (nextSeq_++ << 8) | static_cast<std::uint64_t>(kind), target};
    if (eligibleThisFrame) {
        ready_.push_back(entry);
        return;
    }
    // Due within this frame's time: it still waits for the next frame, and needs no ordering by the heap.
    if (due <= world_.time().time + kDueTolerance) {
        // Entries left from an earlier frame move out before the first one of this frame goes in.
        // Otherwise both would share one list and the older ones would be held back a further
        // frame.
        if (waitingFrame_ != world_.frameCount()) {
            promoteWaiting();
            waitingFrame_ = world_.frameCount();
        }
        waiting_.push_back(entry);
        return;
    }
    heap_.push_back(entry);
    std::push_heap(heap_.begin(), heap_.end(), Later{});
}

void Scheduler::promoteWaiting() {
    if (waiting_.empty()) return;
    // Swapping keeps the storage of both vectors in use. When ready_ already has entries they stay
    // in front, since they have been ready for longer.
    if (ready_.empty())
        ready_.swap(waiting_);
    else {
        ready_.insert(ready_.end(), waiting_.begin(), waiting_.end());
        waiting_.clear();
    }
}

RoutineHandle Scheduler::start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner.gameObject().activeInHierarchy() || owner.isDestroyRequested()) {
        owner.log().warning(owner.describe() + ": routine not started because the object is inactive");
        return {};
    }
    std::uint32_t index;
    if (!freeRoutines_.empty()) {
        index = freeRoutines_.back();
        freeRoutines_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(routines_.size());
        routines_.emplace_back();
        // Room for every slot in the free list, so that ending a routine never allocates.
        if (freeRoutines_.capacity() < routines_.capacity()) freeRoutines_.reserve(routines_.capacity());
    }
    RoutineState& s = routines_[index];
    // Handles to the slot's previous routine stop matching here. The token is deliberately not
    // reset, so old queue entries stay stale too.
    s.generation += 1;
    const std::uint64_t id = makeId(index, s.generation);
    // From here the slot owns the coroutine frame, which finish or clear destroys.
    s.handle = routine.release();
    s.owner = owner.handleId();
    s.running = false;
    s.stopped = false;
    s.live = true;
    s.waiters.clear();
    // The awaitables read both fields from the promise, so they must be set before the first
    // resume.
    s.handle.promise().scheduler = this;
    s.handle.promise().id = id;
    ++liveRoutines_;
    // Keep the owner's list short and its storage steady: when the list is full, first drop the ids of routines
    // that have ended, and grow it only when that frees less than half (so that a component running many
    // routines at once does not rescan its list at every start).
    std::vector<std::uint64_t>& owned = owner.routines_;
    if (!owned.empty() && owned.size() == owned.capacity()) {
        owned.erase(std::remove_if(owned.begin(), owned.end(), [this](std::uint64_t r) { return state(r) == nullptr; }),
                    owned.end());
        // With capacity 8, 3 surviving ids leave the storage as it is (6 is not above 8), while 5
        // survivors grow it to 16.
        if (owned.size() * 2 > owned.capacity()) owned.reserve(owned.capacity() * 2);
    }
    owned.push_back(id);
    // The first step runs inside start, so the returned handle may belong to a routine that has
    // already ended.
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
    // The slot is still live here: a stop during the step only sets the flag and leaves finishing
    // to the test below.
    s = state(id);  // routines_ may have grown while it ran
    s->running = false;
    if (h.done() || s->stopped) finish(id);
}

void Scheduler::finish(std::uint64_t id) {
    RoutineState* s = state(id);
    if (!s) return;
    Routine::Handle h = s->handle;
    // The exception lives in the promise, which dies with the frame, so it is copied out before
    // destroy.
    std::exception_ptr error = h ? h.promise().error : nullptr;
    const HandleId owner = s->owner;
    std::vector<std::uint64_t> waiters = std::move(s->waiters);
    // The slot is retired before the frame is destroyed. Destructors of the routine's locals may
    // call the scheduler, and must find this id already ended.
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
    // Waiters are released after a stop or an exception as well as a normal end. They go straight
    // to ready_, so a runDue in progress resumes them in the same pass; a waiter that has itself
    // ended is skipped by pushResume.
    for (std::uint64_t w : waiters)
        pushResume(w, world_.time().time, true);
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
    // The list is taken from the owner first, because ending a routine can run code that changes
    // it. Ids of ended routines may still be in it, and stop ignores them.
    ids.swap(owner.routines_);
    for (std::uint64_t id : ids) stop(RoutineHandle{id});
}

bool Scheduler::isRunning(RoutineHandle handle) const {
    const RoutineState* s = state(handle.id);
    return s && !s->stopped;
}

void Scheduler::waitSeconds(std::uint64_t routine, float seconds) {
    pushResume(routine, world_.time().time + seconds);
}

// The due time is the current time, so push places it in waiting_ and it runs next frame even when
// game time stands still.
void Scheduler::waitNextFrame(std::uint64_t routine) {
    pushResume(routine, world_.time().time);
}

void Scheduler::waitEndOfFrame(std::uint64_t routine) {
    // The token is stored beside the id so that the wait lapses if the routine is resumed some
    // other way first.
    if (RoutineState* s = state(routine)) endOfFrame_.emplace_back(routine, s->token);
}

bool Scheduler::waitRoutine(std::uint64_t routine, RoutineHandle other) {
    RoutineState* o = state(other.id);
    // Waiting for itself would never end, so that case is answered like a routine that has ended.
    if (!o || o->stopped || other.id == routine) return false;
    o->waiters.push_back(routine);
    return true;
}

void Scheduler::invoke(Component& owner, const std::string& operation, float delay, float period) {
    const ClassInfo& info = owner.classInfo();
    const OperationInfo* op = info.operation(operation);
    if (!op) {
        const std::string near = nearestName(operation, info.laterCalls);
        owner.log().error(owner.describe() + ": no operation named " + operation + " to call later" +
                          (near.empty() ? std::string() : " (did you mean \"" + near + "\"?)"));
        return;
    }
    if (!info.callsLater(operation)) {
        owner.log().error(owner.describe() + ": " + operation + " is not among the operations " + info.name +
                          " declares it calls later (callsLater)");
        return;
    }
    // The entry holds only this id; the call's state stays in invokes_, where cancelInvoke can
    // reach it. A negative delay counts as zero, and a zero delay runs next frame at the earliest.
    const std::uint64_t id = nextInvoke_++;
    invokes_.emplace(id, InvokeState{owner.handleId(), operation, op, period, false});
    push(EntryKind::Invoke, world_.time().time + std::max(0.0f, delay), id);
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view operation) {
    // Marks the calls instead of erasing them, because their entries are still queued; fireInvoke
    // drops the state when the entry surfaces.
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
    std::uint32_t slot;
    if (!freeDestroySlots_.empty()) {
        slot = freeDestroySlots_.back();
        freeDestroySlots_.pop_back();
        destroySlots_[slot] = object.handleId();
    } else {
        slot = static_cast<std::uint32_t>(destroySlots_.size());
        destroySlots_.push_back(object.handleId());
    }
    push(EntryKind::Destroy, world_.time().time + std::max(0.0f, delay), slot);
}

void Scheduler::fireInvoke(std::uint64_t id, const Entry& entry) {
    auto it = invokes_.find(id);
    if (it == invokes_.end()) return;
    auto* c = static_cast<Component*>(HandleTable::lookup(it->second.owner));
    if (it->second.cancelled || !c || c->isDestroyRequested() || c->gameObject().isDestroyRequested()) {
        invokes_.erase(it);
        return;
    }
    // Copied out because the erase below ends the state they come from.
    const OperationInfo* op = it->second.resolved;
    const float period = it->second.period;
    // The next call is timed from the due time, not from now: due 1.0 with period 0.5 gives 1.5
    // even if the frame ran at 1.1, so lateness does not add up. Queuing it before the call lets
    // the operation cancel its own repetition.
    if (period > 0)
        push(EntryKind::Invoke, entry.due + period, id);
    else
        invokes_.erase(it);
    world_.guarded(*c, op->name.c_str(), [&] { op->call(*c, {}); });
}

void Scheduler::runEntry(const Entry& e) {
    switch (e.kind()) {
        case EntryKind::Resume: {
            const std::uint32_t index = indexOf(e.target);
            if (index >= routines_.size()) break;
            const RoutineState& s = routines_[index];
            // For a resume entry the high half is the wait token, which generationOf extracts; the
            // routine's id is then rebuilt from the slot's current generation.
            if (s.live && s.token == generationOf(e.target)) resume(makeId(index, s.generation));
            break;
        }
        case EntryKind::Invoke: fireInvoke(e.target, e); break;
        case EntryKind::Destroy: {
            const auto slot = static_cast<std::uint32_t>(e.target);
            const HandleId object = destroySlots_[slot];
            // The slot is freed before the destroy, so a destroyLater made during it can reuse the
            // slot. An object that is already gone looks up as null.
            destroySlots_[slot] = {};
            freeDestroySlots_.push_back(slot);
            if (auto* o = static_cast<GameObject*>(HandleTable::lookup(object))) world_.destroy(*o);
            break;
        }
    }
}

void Scheduler::runDue() {
    const double now = world_.time().time + kDueTolerance;
    if (waitingFrame_ != world_.frameCount()) promoteWaiting();
    // ready_ may grow while it runs (waiters of a routine that ends here are due at once).
    std::size_t next = 0;
    const Later later;
    for (;;) {
        const bool haveReady = next < ready_.size();
        const bool haveTimed = !heap_.empty() && heap_.front().due <= now;
        if (!haveReady && !haveTimed) break;
        // On equal due times the earlier registration goes first. A heap entry due at 1.99 runs
        // before a ready one due at 2.0.
        if (haveReady && (!haveTimed || !later(ready_[next], heap_.front()))) {
            const Entry e = ready_[next++];
            runEntry(e);
        } else {
            std::pop_heap(heap_.begin(), heap_.end(), later);
            // Copied and removed before it runs, since running it may push onto the heap.
            const Entry e = heap_.back();
            heap_.pop_back();
            runEntry(e);
        }
    }
    ready_.clear();
}

void Scheduler::runEndOfFrame() {
    // Waits registered while these run are for the next frame's end: they land behind `count`.
    const std::size_t count = endOfFrame_.size();
    // The second bound covers a clear() made by a resumed routine, which empties the list under
    // the loop.
    for (std::size_t i = 0; i < count && i < endOfFrame_.size(); ++i) {
        auto [id, token] = endOfFrame_[i];
        RoutineState* s = state(id);
        if (s && s->token == token) resume(id);
    }
    endOfFrame_.erase(endOfFrame_.begin(),
                      endOfFrame_.begin() + static_cast<std::ptrdiff_t>(std::min(count, endOfFrame_.size())));
}

void WaitSeconds::await_suspend(Routine::Handle h) const { h.promise().scheduler->waitSeconds(h.promise().id, seconds); }
void WaitNextFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->waitNextFrame(h.promise().id); }
void WaitEndOfFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->waitEndOfFrame(h.promise().id); }
// Id 0 is what start returns when it refuses a routine; waiting for it goes on without suspending.
bool WaitRoutine::await_ready() const noexcept { return other.id == 0; }
bool WaitRoutine::await_suspend(Routine::Handle h) const {
    // The other routine has already ended: go straight on.
    return h.promise().scheduler->waitRoutine(h.promise().id, other);
}

}  // namespace mg
