/*
 * Feeds pointer positions to the stick reading and checks the knob offset and the two axis values.
 * The offset from the rest point is cut to whole pixels, clamped to the range and divided by it,
 * and an axis that is switched off stays at zero.
 */
#include "platform/packages/stick_math.h"

#include <gtest/gtest.h>

using namespace mg;

namespace {

struct StickCase {
    const char* name;
    Vec2 pointer;
    int range;
    StickAxes axes;
    Vec2 offset;
    float horizontal;
    float vertical;
};

TEST(StickReading, TruncatesClampsAndScalesEachAxis) {
    const Vec2 rest(200, 150);
    // With rest at (200, 150), the pointer (237.9, 149.2) is (37.9, -0.8) away; truncated toward
    // zero that is (37, 0), and 37/100 reads 0.37. A range of 0 must give zero, not a division by
    // zero.
    const StickCase cases[] = {
        {"250 px right is clamped to the range", {450, 150}, 100, StickAxes::Both, {100, 0}, 1, 0},
        {"far left and down", {-400, -900}, 100, StickAxes::Both, {-100, -100}, -1, -1},
        {"up is positive", {200, 200}, 100, StickAxes::Both, {0, 50}, 0, 0.5f},
        {"fractions are truncated toward zero", {237.9f, 149.2f}, 100, StickAxes::Both, {37, 0}, 0.37f, 0},
        {"negative fractions too", {162.5f, 120.99f}, 100, StickAxes::Both, {-37, -29}, -0.37f, -0.29f},
        {"under one pixel reads zero", {200.9f, 149.1f}, 100, StickAxes::Both, {0, 0}, 0, 0},
        {"only horizontal keeps vertical at zero", {230, 190}, 100, StickAxes::OnlyHorizontal, {30, 0}, 0.3f, 0},
        {"only vertical keeps horizontal at zero", {230, 190}, 100, StickAxes::OnlyVertical, {0, 40}, 0, 0.4f},
        {"a small range", {207, 140}, 8, StickAxes::Both, {7, -8}, 0.875f, -1},
        {"no range holds the knob", {300, 300}, 0, StickAxes::Both, {0, 0}, 0, 0},
    };
    for (const StickCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StickReading r = readStick(c.pointer, rest, c.range, c.axes);
        EXPECT_EQ(r.offset, c.offset);
        EXPECT_FLOAT_EQ(r.horizontal, c.horizontal);
        EXPECT_FLOAT_EQ(r.vertical, c.vertical);
    }
}

}  // namespace
