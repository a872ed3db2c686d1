/*
 * Deactivates the component's own object when the registered operation is called.
 */
#include "props/exit.h"

namespace mg {

void exit::reflect(ClassBuilder<exit>& c) { c.op("exitt", &exit::exitt); }

void exit::exitt() { gameObject().setActive(false); }

}  // namespace mg
