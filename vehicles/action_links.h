#pragma once
// What the action episodes do to the objects and sounds their scene fields point at (the level's managers are
// reached through mission/level_links.h). A missing object or sound is passed over.
#include "platform/core/component.h"
#include "platform/render/material.h"

#include <vector>

namespace mg {

class AudioSource;

namespace action {

// Puts `material` on every renderer of each object (objects gone are skipped).
void dressRenderers(const std::vector<ObjectRef>& objects, const MaterialRef& material);
// Plays the source from its start, when there is one.
void playSource(const Ref<AudioSource>& source);

}  // namespace action
}  // namespace mg
