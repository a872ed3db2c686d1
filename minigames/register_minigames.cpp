#include "minigames/register_minigames.h"

#include "platform/core/registry.h"

namespace mg {

void registerMinigamesTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    [[maybe_unused]] Registry& r = Registry::global();
}

}  // namespace mg
