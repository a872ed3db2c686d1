/*
 * Gives the shared spinner a fixed 360 degrees per second of game time.
 */
#include "props/rotation.h"

namespace mg {

void rotation::reflect(ClassBuilder<rotation>&) {}

void rotation::update() { spinAboutOwnY(*this, 360.0f); }

}  // namespace mg
