/*
 * Maps the stored level number to a house index once, at start, and switches the listed houses to
 * match; empty references and short lists are tolerated.
 */
#include "mission/changehouse.h"

#include "mission/progress.h"
#include "platform/store/current_settings.h"

namespace mg {

std::optional<std::size_t> houseForLevel(int level) {
    if (level < 1 || level > 12) return std::nullopt;
    // Levels go in fours: 4 gives 3 / 4 = 0, 5 gives 1, 12 gives 2.
    return static_cast<std::size_t>((level - 1) / 4);
}

void changehouse::reflect(ClassBuilder<changehouse>& c) { c.field("houses", &changehouse::houses); }

void changehouse::start() {
    const std::optional<std::size_t> house = houseForLevel(settings::getInt(world(), store_keys::SelectedLevel));
    if (!house) return;
    // The chosen house first, then the others off.
    if (*house < houses.size())
        if (GameObject* on = houses[*house].get()) on->setActive(true);
    for (std::size_t i = 0; i < houses.size() && i < 3; ++i)
        if (i != *house)
            if (GameObject* off = houses[i].get()) off->setActive(false);
}

}  // namespace mg
