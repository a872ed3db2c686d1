/*
 * Registers `speed` and `moveJoy` as reflected fields and does nothing else.
 */
#include "props/movement.h"

#include "platform/packages/joystick.h"

namespace mg {

void Movement::reflect(ClassBuilder<Movement>& c) { c.field("speed", &Movement::speed).field("moveJoy", &Movement::moveJoy); }

}  // namespace mg
