/*
 * Small helpers shared by activity controllers: ending an activity, playing one of an audio
 * manager's clips and looking up a list entry by index. They hold no state and work only on what
 * the caller passes in.
 */
#include "minigames/activity_steps.h"

#include "mission/audio_manager.h"
#include "mission/level_roles.h"
#include "platform/core/log.h"

namespace mg {

void completeActivity(Component& controller, const ObjectRef& next) {
    controller.debugLog(controller.gameObject().name() + " is completed");
    if (GameObject* o = next.get()) o->setActive(true);
    controller.gameObject().setActive(false);
}

void playActivitySound(const Ref<AudioManager>& manager, const World& world, AudioClip AudioManager::*clip) {
    AudioManager* m = manager.get();
    // The clip is read from whichever manager is found, so the fallback plays its own clip.
    if (!m) m = currentAudioManager(world);
    if (m) m->PlaySound(m->*clip);
}

ObjectRef entryOf(const std::vector<ObjectRef>& objects, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= objects.size()) return {};
    return objects[static_cast<std::size_t>(index)];
}

}  // namespace mg
