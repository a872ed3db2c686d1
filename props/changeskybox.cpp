/*
 * Hands the material to the world's render settings at start and does not restore the earlier sky.
 */
#include "props/changeskybox.h"

#include "platform/render/render_settings.h"

namespace mg {

void changeskybox::reflect(ClassBuilder<changeskybox>& c) { c.field("secondskybox", &changeskybox::secondskybox); }

void changeskybox::start() { setSkybox(world(), secondskybox); }

}  // namespace mg
