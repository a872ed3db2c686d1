/*
 * Replaces whatever rotation the object had with one fixed pose, once, at creation.
 */
#include "vehicles/tyrebrust.h"

namespace mg {

void tyrebrust::reflect(ClassBuilder<tyrebrust>& c) { c.field("car", &tyrebrust::car); }

void tyrebrust::onCreated() { gameObject().setEulerAngles(kBurstTyreEuler); }

}  // namespace mg
