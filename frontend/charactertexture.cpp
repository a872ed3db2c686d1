/*
 * Registers the component's fields and operations by name and implements the exit, which only
 * switches the shop object off. The two dress operations are registered here too, though their
 * bodies sit inline in the class.
 */
#include "frontend/charactertexture.h"

#include "mission/hud_popup_manager.h"
#include "mission/progress.h"
#include "platform/core/object_switches.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"
#include "platform/store/current_settings.h"

namespace mg {

void charactertexture::reflect(ClassBuilder<charactertexture>& c) {
    c.field("ChanegMaterial", &charactertexture::ChanegMaterial)
        .field("ChanegMaterial2", &charactertexture::ChanegMaterial2)
        .field("PlayerMaterial", &charactertexture::PlayerMaterial)
        .field("shop", &charactertexture::shop)
        .op("dress1", &charactertexture::dress1)
        .op("dress2", &charactertexture::dress2)
        .op("btnexit", &charactertexture::btnexit);
}

void charactertexture::btnexit() { setObjectActive(shop, false); }

}  // namespace mg
