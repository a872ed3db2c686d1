#pragma once
// Timed routines as C++20 coroutines. A component writes
//
//     Routine LevelManager::StartLevel() {
//         co_await waitSeconds(1);
//         ...
//     }
//
// and starts it with startRoutine(StartLevel()). A started routine runs at once up to its first wait. Waits:
//   waitSeconds(s)   game time (scaled; frozen at time scale 0); over in the first later frame whose game time
//                    has reached the start time plus s (see docs/engine-lifecycle.md); even 0 s lasts one frame.
//   nextFrame()      resumes in the next frame's routine phase, also at time scale 0.
//   endOfFrame()     resumes in this frame's end-of-frame phase.
//   co_await handle  resumes once the other routine has ended (or was stopped).
// A routine belongs to the component that started it: deactivating the component's object stops it (it does not
// resume on reactivation) and destroying the object ends it.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace mg {

class Scheduler;

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Routine };

class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        std::uint64_t id = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        // Coroutine frames come from a per-thread pool of freed frames (routine_frames.h), so that a routine
        // started every few seconds costs no heap allocation once its size of frame has been made once.
        static void* operator new(std::size_t bytes);
        static void operator delete(void* frame, std::size_t bytes) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = other.handle_;
            other.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_{};
};

// Awaitables. Each records what the routine waits for; the scheduler owns the suspended routine.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitRoutine {
    RoutineHandle other;
    bool await_ready() const noexcept;
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(float seconds) { return WaitSeconds{seconds}; }
inline WaitNextFrame nextFrame() { return {}; }
inline WaitEndOfFrame endOfFrame() { return {}; }
inline WaitRoutine operator co_await(RoutineHandle h) { return WaitRoutine{h}; }

}  // namespace mg
