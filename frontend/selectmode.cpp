/*
 * Turns a difficulty click into a stored number and a scene change; the three buttons differ only
 * in the number they pass to choose.
 */
#include "frontend/selectmode.h"

#include "mission/progress.h"
#include "platform/core/world.h"
#include "platform/store/current_settings.h"

namespace mg {

void selectmode::reflect(ClassBuilder<selectmode>& c) {
    c.field("speed", &selectmode::speed)
        .op("easy", &selectmode::easy)
        .op("medium", &selectmode::medium)
        .op("difficult", &selectmode::difficult);
}

void selectmode::start() {
    // Shows the stored choice in the field until a button replaces it.
    speed = settings::getInt(world(), store_keys::Difficulty);
}

void selectmode::easy() {
    debugLog("clicked");
    choose(2);
}

void selectmode::medium() { choose(3); }

void selectmode::difficult() { choose(4); }

void selectmode::choose(int difficulty) {
    speed = difficulty;
    // Stored before the load is requested, so the next scene can already read the new difficulty.
    settings::setInt(world(), store_keys::Difficulty, difficulty);
    world().loadScene(scene_names::Loading);
}

}  // namespace mg
