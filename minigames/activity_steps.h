#pragma once
// Steps shared by the drag-and-drop activity controllers.
#include "platform/core/component.h"

#include <vector>

namespace mg {

class AudioManager;
struct AudioClip;

// Writes "<object name> is completed", shows `next` (when given) and switches the controller's object off
// (ending its per-frame checks).
void completeActivity(Component& controller, const ObjectRef& next = {});

// Plays a clip of `manager`, else of the running level's AudioManager; nothing when there is neither.
void playActivitySound(const Ref<AudioManager>& manager, const World& world, AudioClip AudioManager::*clip);

// The entry `index` of `objects`, or an empty reference when the index is out of range.
ObjectRef entryOf(const std::vector<ObjectRef>& objects, int index);

}  // namespace mg
