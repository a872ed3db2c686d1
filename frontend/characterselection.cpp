/*
 * Picks one player model when the component is created, either from key or from the stored
 * character number, and switches it on. Models not picked are left as they are, not switched off.
 * Only the stored-number path goes on to give the character's animator an avatar.
 */
#include "frontend/characterselection.h"

#include "mission/progress.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/store/current_settings.h"

namespace mg {

void characterselection::reflect(ClassBuilder<characterselection>& c) {
    c.field("players", &characterselection::players)
        .field("UseMyKey", &characterselection::UseMyKey)
        .field("key", &characterselection::key)
        .field("character", &characterselection::character)
        .field("boy", &characterselection::boy)
        .field("girl", &characterselection::girl);
}

// Turns a number into a model; with two entries in players, 0 and 1 can resolve, while -1 and 2
// give null, as does an empty reference.
GameObject* characterselection::model(int number) const {
    if (number < 0 || static_cast<std::size_t>(number) >= players.size()) return nullptr;
    return players[static_cast<std::size_t>(number)].get();
}

void characterselection::onCreated() {
    // A fixed key bypasses the stored choice and leaves the avatar alone.
    if (UseMyKey) {
        if (GameObject* chosen = model(key)) chosen->setActive(true);
        else log().error(describe() + ": no player model " + std::to_string(key));
        return;
    }
    const int chosenNumber = settings::getInt(world(), store_keys::Character);
    GameObject* chosen = model(chosenNumber);
    if (!chosen) {
        // A damaged store must not leave the level without a player: the first model stands in.
        log().error(describe() + ": no player model for character " + std::to_string(chosenNumber) +
                    "; showing the first one");
        if (GameObject* first = model(0)) first->setActive(true);
        return;
    }
    debugLog(chosen->name());
    chosen->setActive(true);
    const GameObject* body = character.get();
    Animator* animator = body ? body->getComponent<Animator>() : nullptr;
    if (!animator) return;
    // Any other number that has a model keeps the animator's present avatar.
    if (chosenNumber == 0) animator->setAvatar(boy);
    else if (chosenNumber == 1) animator->setAvatar(girl);
}

}  // namespace mg
