/*
 * Keeps the last 30 intervals and work times for the averages and, separately, a due time for
 * pacing; frameStarted comes before workDone in a frame, as both measure from the same start.
 */
#include "app/window/frame_clock.h"

#include <thread>

namespace mg {
namespace {
constexpr std::size_t kAveraged = 30;

void push(std::deque<double>& v, double x) {
    v.push_back(x);
    if (v.size() > kAveraged) v.pop_front();
}
}  // namespace

void FrameClock::setRate(int fps) {
    period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60)));
}

void FrameClock::frameStarted(Clock::time_point now) {
    if (started_) push(intervals_, std::chrono::duration<double, std::milli>(now - start_).count());
    start_ = now;
    started_ = true;
}

void FrameClock::workDone(Clock::time_point now) {
    if (started_) push(work_, std::chrono::duration<double, std::milli>(now - start_).count());
}

void FrameClock::waitForNextFrame() {
    const auto now = Clock::now();
    // At 60 fps a frame 5 ms late keeps the old schedule, so the next wait is shorter. One more
    // than a period late, or the first, counts from now.
    if (next_ == Clock::time_point{} || now > next_ + period_) next_ = now;
    next_ += period_;
    std::this_thread::sleep_until(next_);
}

double FrameClock::average(const std::deque<double>& v) {
    if (v.empty()) return 0;
    double s = 0;
    for (double x : v) s += x;
    return s / static_cast<double>(v.size());
}

double FrameClock::averageIntervalMs() const { return average(intervals_); }
double FrameClock::averageWorkMs() const { return average(work_); }

}  // namespace mg
