#pragma once
// Real time of the window's frames: the interval between frame starts and the time spent working in a frame
// (stepping the world and drawing, without the wait for the next frame), averaged over the last frames; and the
// wait that holds a frame rate.
#include <chrono>
#include <deque>

namespace mg {

class FrameClock {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameClock(int fps = 60) { setRate(fps); }
    void setRate(int fps);

    void frameStarted(Clock::time_point now = Clock::now());
    void workDone(Clock::time_point now = Clock::now());
    // Sleeps until the next frame is due. A frame that ran late starts the schedule afresh instead of rushing.
    void waitForNextFrame();

    double averageIntervalMs() const;
    double averageWorkMs() const;

private:
    static double average(const std::deque<double>& v);

    Clock::duration period_{};
    Clock::time_point start_{}, next_{};
    bool started_ = false;
    std::deque<double> intervals_, work_;
};

}  // namespace mg
