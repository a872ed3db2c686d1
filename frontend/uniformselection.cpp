/*
 * Separates choosing a uniform from wearing it: a click records the number in the field and the
 * store, and update puts the matching material on the listed objects every frame.
 */
#include "frontend/uniformselection.h"

#include "mission/hud_popup_manager.h"
#include "mission/progress.h"
#include "platform/core/object_switches.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"
#include "platform/store/current_settings.h"

namespace mg {

void uniformselection::reflect(ClassBuilder<uniformselection>& c) {
    c.field("ChanegMaterial", &uniformselection::ChanegMaterial)
        .field("ChanegMaterial2", &uniformselection::ChanegMaterial2)
        .field("ChanegMaterial3", &uniformselection::ChanegMaterial3)
        .field("PlayerMaterial", &uniformselection::PlayerMaterial)
        .field("a", &uniformselection::a)
        .op("uni", &uniformselection::uni)
        .op("uni2", &uniformselection::uni2)
        .op("uni3", &uniformselection::uni3);
}

void uniformselection::start() {
    (void)settings::getInt(world(), store_keys::Uniform);
    a = 0;
    settings::setInt(world(), store_keys::Uniform, 0);
}

// Repeating this each frame overrides any other material set on the same objects. A value outside
// 0 to 2 applies nothing and leaves them as they are.
void uniformselection::update() {
    switch (a) {
        case 0: putOn(PlayerMaterial, ChanegMaterial); break;
        case 1: putOn(PlayerMaterial, ChanegMaterial2); break;
        case 2: putOn(PlayerMaterial, ChanegMaterial3); break;
        default: break;
    }
}

// Sets both copies of the choice together; update reads the field and never the store, so changing
// the setting alone would not change the clothes.
void uniformselection::choose(int uniform) {
    a = uniform;
    settings::setInt(world(), store_keys::Uniform, uniform);
}

}  // namespace mg
