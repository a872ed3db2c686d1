/*
 * Keeps a texture index that one key advances and another writes to the settings store; no
 * renderer is touched here.
 */
#include "frontend/textureforplayer.h"

#include "mission/hud_popup_manager.h"
#include "mission/progress.h"
#include "platform/core/object_switches.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"
#include "platform/store/current_settings.h"

namespace mg {

void textureforplayer::reflect(ClassBuilder<textureforplayer>& c) {
    c.field("textures", &textureforplayer::textures).field("currentTexture", &textureforplayer::currentTexture);
}

void textureforplayer::update() {
    const InputState& input = world().input();
    if (input.getKeyDown("t")) {
        ++currentTexture;
        // With two textures the index goes 0, 1, 0. An empty list also gives 0, because the raised
        // index 1 is not below size 0.
        if (currentTexture >= static_cast<int>(textures.size())) currentTexture = 0;
    }
    // Checked after the advance, so pressing both keys in one frame stores the new index.
    if (input.getKeyDown("v")) settings::setInt(world(), store_keys::NewTop, currentTexture);
    if (input.getKeyDown("n")) (void)settings::getInt(world(), store_keys::NewTop);
}

}  // namespace mg
