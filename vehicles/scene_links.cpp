/*
 * Resolves scene references for other classes in two ways: the manager getters throw when a link
 * is broken, so a caller can use the returned reference untested, while the animator and drag
 * helpers carry on without the component.
 */
#include "vehicles/scene_links.h"

#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"

#include <string>

namespace mg {

GameManager& gameManagerAt(const ObjectRef& holder, std::string_view field) {
    const GameObject* o = holder.get();
    // `field` tells which link is empty. The second throw can add the object's path, since by then
    // there is an object to name.
    if (!o) throw MissingReference(std::string(field) + " (the object carrying the GameManager)");
    GameManager* gm = o->getComponent<GameManager>();
    if (!gm) throw MissingReference("GameManager on " + o->path() + " (field " + std::string(field) + ")");
    return *gm;
}

HUD_PopupManager& hudAt(const ObjectRef& holder, std::string_view field) {
    const GameObject* o = holder.get();
    if (!o) throw MissingReference(std::string(field) + " (the object carrying the HUD_PopupManager)");
    HUD_PopupManager* hud = o->getComponent<HUD_PopupManager>();
    if (!hud) throw MissingReference("HUD_PopupManager on " + o->path() + " (field " + std::string(field) + ")");
    return *hud;
}

void animatorTrigger(const ObjectRef& object, std::string_view trigger) {
    if (const GameObject* o = object.get())
        if (Animator* a = o->getComponent<Animator>()) a->setTrigger(trigger);
}

void setCarDrag(const ObjectRef& car, float drag, const Component& owner) {
    // `car` must be set; only a missing Rigidbody is handled below.
    const GameObject& o = *car;
    Rigidbody* body = o.getComponent<Rigidbody>();
    if (!body) {
        // `owner` serves only this message, to show which component asked for the brake.
        Log::error(owner.describe() + ": " + o.path() + " has no Rigidbody to brake");
        return;
    }
    body->drag = drag;
}

}  // namespace mg
