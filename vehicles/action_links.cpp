/*
 * Applies one material to whole objects and starts sounds, resolving each reference at the moment
 * of the call; birthdayblast recolours the clothes through dressRenderers.
 */
#include "vehicles/action_links.h"

#include "platform/audio/audio_source.h"
#include "platform/render/renderer.h"

namespace mg::action {

void dressRenderers(const std::vector<ObjectRef>& objects, const MaterialRef& material) {
    for (const ObjectRef& ref : objects)
        if (const GameObject* o = ref.get())
            for (Renderer* r : o->getComponents<Renderer>()) r->setMaterial(material);
}

void playSource(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.get()) s->play();
}

}  // namespace mg::action
