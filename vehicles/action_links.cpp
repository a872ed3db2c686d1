#include "vehicles/action_links.h"

#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_roles.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/render/renderer.h"

#include <string>

namespace mg::action {

GameManager& gameManagerOn(const ObjectRef& holder, std::string_view field) {
    const GameObject* o = holder.get();
    if (!o) throw MissingReference(std::string(field) + " (the object carrying the GameManager)");
    GameManager* gm = o->getComponent<GameManager>();
    if (!gm) throw MissingReference("GameManager on " + o->path() + " (field " + std::string(field) + ")");
    return *gm;
}

GameManager& currentGameManagerOf(const World& world) {
    GameManager* gm = currentGameManager(world);
    if (!gm) throw MissingReference("the running level's GameManager");
    return *gm;
}

void hideControlsOn(const ObjectRef& holder) {
    if (const GameObject* o = holder.get())
        if (HUD_PopupManager* hud = o->getComponent<HUD_PopupManager>()) hud->onhideControl();
}

void setTriggerOn(const ObjectRef& model, std::string_view trigger) {
    if (const GameObject* o = model.get())
        if (Animator* a = o->getComponent<Animator>()) a->setTrigger(trigger);
}

void dressRenderers(const std::vector<ObjectRef>& objects, const MaterialRef& material) {
    for (const ObjectRef& ref : objects)
        if (const GameObject* o = ref.get())
            for (Renderer* r : o->getComponents<Renderer>()) r->setMaterial(material);
}

void playSource(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.get()) s->play();
}

}  // namespace mg::action
