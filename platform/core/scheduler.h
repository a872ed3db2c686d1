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
    std::size_t pendingEntries() const { return heap_.size(); }

    // Called by the awaitables of the routine being resumed.
    void waitSeconds(std::uint64_t routine, float seconds);
    void waitNextFrame(std::uint64_t routine);
    void waitEndOfFrame(std::uint64_t routine);
    bool waitRoutine(std::uint64_t routine, RoutineHandle other);  // false: the other has already ended

    // Ends everything (world teardown).
    void clear();

private:
    enum class EntryKind : std::uint8_t { Resume, Invoke, Destroy };
    struct Entry {
        double due;
        std::uint64_t seq;
        std::int64_t frame;  // frame in which it was registered: never runs in that frame
        EntryKind kind;
        std::uint64_t target;  // routine id, or invoke id
        std::uint32_t token;   // routine's wait token when registered
        HandleId object;       // destroy target
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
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
        float period = -1;
        bool cancelled = false;
    };

    RoutineState* state(std::uint64_t id);
    const RoutineState* state(std::uint64_t id) const;
    void push(EntryKind kind, double due, std::uint64_t target, std::uint32_t token, HandleId object = {},
              bool eligibleThisFrame = false);
    void resume(std::uint64_t id);
    void finish(std::uint64_t id);
    void fireInvoke(std::uint64_t id, const Entry& entry);

    World& world_;
    std::vector<Entry> heap_;
    std::uint64_t nextSeq_ = 1;
    std::vector<RoutineState> routines_;
    std::vector<std::uint32_t> freeRoutines_;
    std::size_t liveRoutines_ = 0;
    std::unordered_map<std::uint64_t, InvokeState> invokes_;
    std::uint64_t nextInvoke_ = 1;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> endOfFrame_;
    bool inEndOfFrame_ = false;
};

}  // namespace mg
