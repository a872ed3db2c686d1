/*
 * Registers the three sight fields by name; it holds no sight logic of its own.
 */
#include "props/enemysight.h"

namespace mg {

void enemysight::reflect(ClassBuilder<enemysight>& c) { c.field("fieldofview", &enemysight::fieldofview).field("playerinsight", &enemysight::playerinsight).field("lostoersonalsight", &enemysight::lostoersonalsight); }

}  // namespace mg
