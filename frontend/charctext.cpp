/*
 * Registers a one-dress shop component and implements its exit: the shop object goes off first,
 * then contr comes on. dress1 has its body in the class and passes PlayerMaterial and
 * ChanegMaterial to putOn.
 */
#include "frontend/charctext.h"

#include "mission/hud_popup_manager.h"
#include "mission/progress.h"
#include "platform/core/object_switches.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"
#include "platform/store/current_settings.h"

namespace mg {

void charctext::reflect(ClassBuilder<charctext>& c) {
    c.field("ChanegMaterial", &charctext::ChanegMaterial)
        .field("PlayerMaterial", &charctext::PlayerMaterial)
        .field("shop", &charctext::shop)
        .field("contr", &charctext::contr)
        .op("dress1", &charctext::dress1)
        .op("btnexit", &charctext::btnexit);
}

void charctext::btnexit() {
    setObjectActive(shop, false);
    setObjectActive(contr, true);
}

}  // namespace mg
