/*
 * Runs the level-select screen over progress kept elsewhere. start settles the progress first,
 * then reads the selected level, highlights a button and paints icons or locks from the unlocked
 * level. A button press goes through setupLevel, which loads the next scene only when the progress
 * code accepts the level, or through chooseLevel. The static functions take a World, so they need
 * no component.
 */
#include "frontend/levelmanager.h"

#include "mission/progress.h"
#include "platform/anim/animator.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/ui/graphic.h"

namespace mg {

int levelmanager::GetLevel(const World& world) { return progress::selectedLevel(world); }

void levelmanager::setLevel(World& world, int selectedLevel) { progress::selectAndPickCharacter(world, selectedLevel); }

void levelmanager::UpdateLevel(World& world, int levelNo) { progress::unlockLevel(world, levelNo); }

void levelmanager::setupLevel(int selectedLevel) {
    if (progress::selectLevel(world(), selectedLevel)) world().loadScene(scene_names::Loading);
}

void levelmanager::start() {
    world().setTimeScale(1);
    screenOf(world()).setOrientation(ScreenOrientation::LandscapeLeft);
    // Runs before the reads below, so that they see the progress it leaves behind.
    if (progress::startFresh(world())) debugLog("doesnt have key");
    level = progress::selectedLevel(world());
    debugLog(std::to_string(level));
    // Levels count from 1 and children from 0, so passing level 3 unchanged reaches child 3, the
    // button of level 4.
    highlight(level);
    showLocks(progress::unlockedLevel(world()));
}

// The button at `position` is the one after the selected level's own (child level - 1). After the last level, or
// with a damaged "key", there is no such button and nothing is highlighted.
void levelmanager::highlight(int position) const {
    const GameObject* buttons = container.get();
    // A negative position must stop here, because the cast below would turn it into a huge index.
    if (!buttons || position < 0) return;
    const GameObject* button = buttons->child(static_cast<std::size_t>(position));
    if (!button) return;
    if (Animator* animator = button->getComponent<Animator>()) animator->setEnabled(true);
}

void levelmanager::showLocks(int unlocked) const {
    const GameObject* buttons = container.get();
    if (!buttons) return;
    for (std::size_t i = 0; i < buttons->childCount(); ++i) {
        GameObject& button = *buttons->child(i);
        Image* image = button.getComponent<Image>();
        // With unlocked = 3, children 0 to 2 are open. The signed comparison keeps a negative
        // value from turning into a large unsigned one, so it locks every button.
        const bool isUnlocked = static_cast<long long>(i) < unlocked;
        if (isUnlocked) {
            // Unlocked buttons past the end of the icon list keep their authored sprite.
            if (image && i < levelIcons.size()) image->sprite = levelIcons[i];
        } else {
            if (image) image->sprite = lockImage;
            if (GameObject* label = button.child(0)) label->setActive(false);
        }
    }
}

void levelmanager::update() {
    if (world().input().getKey("escape")) world().loadScene(scene_names::Menu);
}

void levelmanager::reflect(ClassBuilder<levelmanager>& c) {
    c.field("level", &levelmanager::level)
        .spriteField("levelIcons", &levelmanager::levelIcons)
        .field("container", &levelmanager::container)
        .spriteField("lockImage", &levelmanager::lockImage)
        .op("setupLevel", &levelmanager::setupLevel)
        .op("setLevel", &levelmanager::chooseLevel);
}

}  // namespace mg
