/*
 * Adds only a class name; the zone's behaviour comes from FailZone<false>.
 */
#include "props/lvfaburn.h"

namespace mg {

void lvfaburn::reflect(ClassBuilder<lvfaburn>& c) { reflectFailZone(c); }

}  // namespace mg
