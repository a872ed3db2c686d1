/*
 * Registers gm through the shared helper; FailZone<true> handles the entry.
 */
#include "props/failtrig.h"

namespace mg {

void failtrig::reflect(ClassBuilder<failtrig>& c) { reflectFailZone(c); }

}  // namespace mg
