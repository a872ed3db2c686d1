#include "frontend/levelmanager.h"

#include "platform/core/world.h"
#include "platform/store/current_settings.h"

namespace mg {

int levelmanager::GetLevel() { return settings::getInt("key"); }

void levelmanager::setLevel(World& world, int selectedLevel) {
    if (settings::getInt("openlevel") < selectedLevel) return;
    settings::setInt("key", selectedLevel);
    world.loadScene("characterselection");
}

void levelmanager::UpdateLevel(int levelNo) {
    if (settings::getInt("openlevel") >= levelNo) return;
    settings::setInt("MoneyAmount", settings::getInt("MoneyAmount") + 100);
    settings::setInt("openlevel", levelNo);
    debugLog(std::to_string(levelNo));
}

void levelmanager::reflect(ClassBuilder<levelmanager>&) {}

}  // namespace mg
