/*
 * Reacts to one tag on trigger entry and hands the whole `PlayerMaterial` list with the single
 * `ChanegMaterial` to a shared helper.
 */
#include "vehicles/kap.h"

#include "mission/level_links.h"
#include "platform/physics/collider.h"
#include "vehicles/action_links.h"

namespace mg {

void Kap::reflect(ClassBuilder<Kap>& c) {
    c.field("ChanegMaterial", &Kap::ChanegMaterial).field("PlayerMaterial", &Kap::PlayerMaterial);
}

void Kap::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player")) action::dressRenderers(PlayerMaterial, ChanegMaterial);
}

}  // namespace mg
