/*
 * Registers no fields or operations for the type.
 */
#include "props/animator_player.h"

namespace mg {

void AnimatorPlayer::reflect(ClassBuilder<AnimatorPlayer>&) {}

}  // namespace mg
