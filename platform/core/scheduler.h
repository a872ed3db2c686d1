#pragma once
// The time-ordered queue behind routines, delayed and repeating calls, and delayed destroys. Pending work costs
// nothing per frame: entries sit in a binary heap keyed by (due time, registration order) and are touched only
// when due. Stopped routines and cancelled calls leave stale entries that are skipped when they surface.
#include "platform/core/handle.h"
#include "platform/core/routine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mg {

class World;
class Component;
class GameObject;
struct OperationInfo;

class Scheduler {
public:
    // A timed wait counts as over when the frame's game time reaches its due time within this tolerance, so that
    // summed frame times (1/60 + 1/60 + ...) do not miss a frame by a rounding error.
    static constexpr double kDueTolerance = 1e-6;

    explicit Scheduler(World& world);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle start(Component& owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAllOf(Component& owner);
    bool isRunning(RoutineHandle handle) const;
    std::size_t runningRoutines() const { return liveRoutines_; }

    void invoke(Component& owner, const std::string& operation, float delay, float period);
    void cancelInvoke(const Component& owner, std::string_view operation);  // empty name: all of the owner
    bool isInvoking(const Component& owner, std::string_view operation) const;
    void destroyLater(GameObject& object, float delay);

    // Frame phases.
    void runDue();
    void runEndOfFrame();
    std::size_t pendingEntries() const { return heap_.size() + waiting_.size() + ready_.size(); }

    // Called by the awaitables of the routine being resumed.
    void waitSeconds(std::uint64_t routine, float seconds);
    void waitNextFrame(std::uint64_t routine);
    void waitEndOfFrame(std::uint64_t routine);
    bool waitRoutine(std::uint64_t routine, RoutineHandle other);  // false: the other has already ended

    // Ends everything (world teardown).
    void clear();

private:
    enum class EntryKind : std::uint8_t { Resume, Invoke, Destroy };
    // 24 bytes. `target`: for a resume the routine's slot and wait token (the token keeps counting across the
    // routines that reuse a slot, so a stale entry never matches), else the invoke id or the destroy slot.
    struct Entry {
        double due;
        std::uint64_t order;  // registration order << 8 | kind
        std::uint64_t target;
        EntryKind kind() const { return static_cast<EntryKind>(order & 0xffu); }
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };
    struct RoutineState {
        Routine::Handle handle{};
        HandleId owner{};
        std::uint32_t generation = 0;
        std::uint32_t token = 0;
        bool running = false;
        bool stopped = false;
        bool live = false;
        std::vector<std::uint64_t> waiters;
    };
    struct InvokeState {
        HandleId owner{};
        std::string operation;
        const OperationInfo* resolved = nullptr;  // looked up once, when the call is registered
        float period = -1;
        bool cancelled = false;
    };

    RoutineState* state(std::uint64_t id);
    const RoutineState* state(std::uint64_t id) const;
    void push(EntryKind kind, double due, std::uint64_t target, bool eligibleThisFrame = false);
    void pushResume(std::uint64_t routine, double due, bool eligibleThisFrame = false);
    void promoteWaiting();
    void runEntry(const Entry& e);
    void resume(std::uint64_t id);
    void finish(std::uint64_t id);
    void fireInvoke(std::uint64_t id, const Entry& entry);

    World& world_;
    // Timed work due after this frame sits in the heap. Work due at once (next-frame waits, zero delays) is
    // registered in time order, so it needs no heap: it waits in `waiting_` through the frame it was registered in
    // and then moves to `ready_`; runDue merges `ready_` with the heap in (due, registration) order.
    std::vector<Entry> heap_;
    std::vector<Entry> waiting_;
    std::int64_t waitingFrame_ = -1;
    std::vector<Entry> ready_;
    std::vector<HandleId> destroySlots_;
    std::vector<std::uint32_t> freeDestroySlots_;
    std::uint64_t nextSeq_ = 1;
    std::vector<RoutineState> routines_;
    std::vector<std::uint32_t> freeRoutines_;
    std::size_t liveRoutines_ = 0;
    std::unordered_map<std::uint64_t, InvokeState> invokes_;
    std::uint64_t nextInvoke_ = 1;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> endOfFrame_;
};

}  // namespace mg
