#pragma once
// The squared-pattern screen fader. cover(d) brings `color` over the whole screen within d seconds, reveal(d) takes
// it away within d seconds. Requests queue and run one after another in the order made; a request starts in the
// frame after the one it was made in, and time left over when one ends goes to the next.
//
// Fades run in unscaled real time: the game asks for reveals while a panel holds the time scale at 0, and a fade
// must never freeze the screen dark. The window draws coverage() as a grid of squares (squaredPatternFill).
#include "platform/core/component.h"

#include <cstdint>
#include <deque>

namespace mg {

class ScreenFader : public Component {
public:
    static void reflect(ClassBuilder<ScreenFader>& c);

    // Negative or not finite durations are refused (logged).
    bool cover(float duration);
    bool reveal(float duration);

    float coverage() const { return coverage_; }  // 0 clear .. 1 covered
    bool isBusy() const { return !queue_.empty(); }
    std::size_t queueLength() const { return queue_.size(); }  // requests not finished, the running one included

    void update() override;

    Color color{0, 0, 0, 1};
    int columns = 16;  // squares of the pattern across the screen
    int rows = 9;

private:
    struct Request {
        float target = 0;
        float duration = 0;
        std::int64_t madeInFrame = 0;
        float from = 0;
        double elapsed = 0;
        bool started = false;
    };
    bool enqueue(float target, float duration, const char* what);

    float coverage_ = 0;
    std::deque<Request> queue_;
};

// How much of square (column, row) of a columns x rows grid is filled (0..1, side length as a share of the square)
// at a given coverage. Squares fill in a diagonal sweep from the top-left; coverage 0 leaves every square empty,
// coverage 1 fills every square.
float squaredPatternFill(float coverage, int column, int row, int columns, int rows);

// The fader of the scene: an active ScreenFader found by type; else a copy of `templateObject` (activated; given a
// fader when it carries none); else a new object with one.
ScreenFader* findOrCreateFader(World& world, const GameObject* templateObject);

}  // namespace mg
