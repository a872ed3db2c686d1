/*
 * Feeds its whole-number speed to the shared spinner each frame; a negative speed turns it the
 * other way.
 */
#include "props/rotate.h"

namespace mg {

void rotate::reflect(ClassBuilder<rotate>& c) { c.field("speed", &rotate::speed); }

void rotate::update() { spinAboutOwnY(*this, static_cast<float>(speed)); }

}  // namespace mg
