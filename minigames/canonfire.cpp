/*
 * Runs a timed sequence for each press: fired() shows the water at once and leaves the rest to the
 * watering() coroutine, which puts out the fires, stops the water and reports the win six seconds
 * after the press.
 */
#include "minigames/canonfire.h"

#include "mission/game_manager.h"
#include "mission/level_links.h"
#include "platform/core/object_switches.h"

namespace mg {

void canonfire::reflect(ClassBuilder<canonfire>& c) {
    c.field("water", &canonfire::water)
        .field("fire", &canonfire::fire)
        .field("fire1", &canonfire::fire1)
        .field("gm", &canonfire::gm)
        .op("fired", &canonfire::fired)
        .op("watering", &canonfire::watering);
}

void canonfire::fired() {
    setObjectActive(water, true);
    startRoutine(watering());
}

Routine canonfire::watering() {
    co_await waitSeconds(3);
    setObjectActive(fire, false);
    setObjectActive(fire1, false);
    co_await waitSeconds(1);
    setObjectActive(water, false);
    co_await waitSeconds(2);
    gameManagerOn(gm, "gm").onSuccess();
}

}  // namespace mg
