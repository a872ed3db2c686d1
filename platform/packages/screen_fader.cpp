/*
 * Runs a queue of fades that move one coverage value toward 1 or 0. cover and reveal add requests,
 * and update spends the frame's unscaled time on the front one, passing on what is left.
 * squaredPatternFill turns the coverage into the fill of a single square, and findOrCreateFader
 * gives a scene its fader.
 */
#include "platform/packages/screen_fader.h"

#include "platform/core/world.h"

#include <algorithm>
#include <cmath>

namespace mg {

void ScreenFader::reflect(ClassBuilder<ScreenFader>& c) {
    c.field("color", &ScreenFader::color)
        .field("columns", &ScreenFader::columns)
        .field("rows", &ScreenFader::rows)
        .op("cover", &ScreenFader::cover)
        .op("reveal", &ScreenFader::reveal);
}

bool ScreenFader::cover(float duration) { return enqueue(1, duration, "cover"); }
bool ScreenFader::reveal(float duration) { return enqueue(0, duration, "reveal"); }

bool ScreenFader::enqueue(float target, float duration, const char* what) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(duration >= 0) || !std::isfinite(duration)) {
        log().error(fmt::format("{}: {} over {} s refused: not a duration", describe(), what, duration));
        return false;
    }
    Request r;
    r.target = target;
    r.duration = duration;
    r.madeInFrame = world().frameCount();
    queue_.push_back(r);
    return true;
}

void ScreenFader::update() {
    const std::int64_t frame = world().frameCount();
    double budget = world().time().unscaledDeltaTime;
    while (!queue_.empty()) {
        Request& r = queue_.front();
        if (r.madeInFrame >= frame) break;
        if (!r.started) {
            r.started = true;
            // The start value is taken now, not when queued, since fades ahead in the queue change
            // the coverage.
            r.from = coverage_;
        }
        const double left = r.duration - r.elapsed;
        // A duration of 0 ends here at once, so the division below does not meet it.
        if (budget + Scheduler::kDueTolerance >= left) {
            coverage_ = r.target;
            // With 0.5 s of budget and 0.2 s left, 0.3 s goes to the next request; the max covers
            // a fade ended slightly early by the tolerance.
            budget = std::max(0.0, budget - left);
            queue_.pop_front();
            continue;
        }
        r.elapsed += budget;
        const float t = static_cast<float>(r.elapsed / r.duration);
        coverage_ = r.from + (r.target - r.from) * t;
        break;
    }
}

float squaredPatternFill(float coverage, int column, int row, int columns, int rows) {
    const float c = std::clamp(std::isfinite(coverage) ? coverage : 0.0f, 0.0f, 1.0f);
    if (columns <= 0 || rows <= 0) return c;
    const int diagonals = columns + rows - 2;
    const int index = std::clamp(column, 0, columns - 1) + std::clamp(row, 0, rows - 1);
    const float delay = diagonals > 0 ? static_cast<float>(index) / static_cast<float>(diagonals) : 0.0f;
    // The sweep crosses the grid during the first half of the fade; each square takes the other half to fill.
    constexpr float kSweep = 0.5f;
    // In a 16 x 9 grid square (0, 0) has delay 0 and is full at coverage 0.5; square (15, 8) has
    // delay 1, starts at 0.5 and is full at 1.
    return std::clamp((c - delay * kSweep) / (1 - kSweep), 0.0f, 1.0f);
}

ScreenFader* findOrCreateFader(World& world, const GameObject* templateObject) {
    if (ScreenFader* existing = world.findObjectOfType<ScreenFader>()) return existing;
    if (templateObject) {
        GameObject& copy = world.instantiate(*templateObject);
        if (!copy.activeSelf()) copy.setActive(true);
        if (ScreenFader* fader = copy.getComponentInChildren<ScreenFader>(true)) return fader;
        world.log().warning(fmt::format("fader template \"{}\" carries no ScreenFader; one is added", templateObject->name()));
        return &copy.addComponent<ScreenFader>();
    }
    GameObject& object = world.createObject("ScreenFader");
    return &object.addComponent<ScreenFader>();
}

}  // namespace mg
