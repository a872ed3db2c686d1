/*
 * Looks the checkpoint up by tag on each update, so the arrow follows when the tag passes to
 * another object.
 */
#include "props/arrow_pointer.h"

#include "platform/core/world.h"

namespace mg {

void ArrowPointer::reflect(ClassBuilder<ArrowPointer>&) {}

void ArrowPointer::update() {
    if (const GameObject* checkpoint = world().findWithTag("CP")) gameObject().lookAt(checkpoint->position(), Vec3(0, 1, 0));
}

}  // namespace mg
