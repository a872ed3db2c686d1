#pragma once
// The pure part of the on-screen movement stick: from a pointer position to the knob offset and the two axis
// values. Offsets are whole pixels: each axis's distance from the rest position is truncated toward zero, then
// clamped to the movement range.
#include "platform/core/field_type.h"
#include "platform/math/types.h"

namespace mg {

enum class StickAxes { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };
MG_ENUM_NAMES(StickAxes,
              {"Both", StickAxes::Both}, {"OnlyHorizontal", StickAxes::OnlyHorizontal},
              {"OnlyVertical", StickAxes::OnlyVertical});

struct StickReading {
    Vec2 offset{0.0f, 0.0f};  // knob position minus rest position, whole pixels
    float horizontal = 0;     // offset / range, -1..1, right positive
    float vertical = 0;       // up positive
};

bool usesHorizontal(StickAxes axes);
bool usesVertical(StickAxes axes);

// A range of 0 or less holds the knob at rest and reads 0.
StickReading readStick(Vec2 pointer, Vec2 rest, int movementRange, StickAxes axes);

}  // namespace mg
