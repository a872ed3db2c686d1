/*
 * Exposes both alpha values as named fields and does nothing else.
 */
#include "props/alpha_controll.h"

namespace mg {

void AlphaControll::reflect(ClassBuilder<AlphaControll>& c) { c.field("idleAlpha", &AlphaControll::idleAlpha).field("pressedAlpha", &AlphaControll::pressedAlpha); }

}  // namespace mg
