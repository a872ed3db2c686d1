/*
 * Registers for alertcap what reflectFailZone provides, adding no fields here.
 */
#include "props/alertcap.h"

namespace mg {

void alertcap::reflect(ClassBuilder<alertcap>& c) { reflectFailZone(c); }

}  // namespace mg
