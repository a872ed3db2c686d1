/*
 * Gives one material to a whole list of objects, passing over references that yield no object as
 * well as objects without a renderer.
 */
#include "frontend/put_on.h"

#include "platform/render/renderer.h"

namespace mg {

void putOn(const std::vector<ObjectRef>& objects, const MaterialRef& material) {
    for (const ObjectRef& ref : objects)
        if (const GameObject* o = ref.get())
            if (Renderer* renderer = o->getComponent<Renderer>()) renderer->setMaterial(material);
}

}  // namespace mg
