/*
 * Three button operations differ only in the index they hand to apply(), which does the range
 * check and the material change for them all.
 */
#include "props/material_change.h"

#include "platform/core/log.h"
#include "platform/render/renderer.h"

namespace mg {

void MaterialChange::reflect(ClassBuilder<MaterialChange>& c) {
    c.field("mats", &MaterialChange::mats)
        .field("index", &MaterialChange::index)
        .op("start", &MaterialChange::startPressed)
        .op("custom", &MaterialChange::custom)
        .op("unlit", &MaterialChange::unlit);
}

void MaterialChange::startPressed() { apply(index); }
void MaterialChange::custom() { apply(0); }
void MaterialChange::unlit() { apply(1); }

void MaterialChange::apply(int which) {
    // With two materials, 0 and 1 pass while -1 and 2 are logged and dropped. The size is cast to
    // int so that a negative index compares as negative.
    if (which < 0 || which >= static_cast<int>(mats.size())) {
        debugLog(describe() + ": no material " + std::to_string(which) + " in mats (" + std::to_string(mats.size()) + ")");
        return;
    }
    Renderer& renderer = *Ref<Renderer>(getComponent<Renderer>());
    renderer.setMaterial(mats[static_cast<std::size_t>(which)]);
}

}  // namespace mg
