/*
 * Keeps a list of marker references and turns it into blips placed on a round map. Markers enter
 * from their own onEnable or from the map's start, dead references leave in lateUpdate, and blips
 * works out the positions afresh at each call without changing the list.
 */
#include "platform/packages/minimap.h"

#include "platform/core/world.h"

#include <algorithm>

namespace mg {

void MinimapMarker::reflect(ClassBuilder<MinimapMarker>& c) {
    c.field("icon", &MinimapMarker::icon).field("color", &MinimapMarker::color).field("showWhenFar", &MinimapMarker::showWhenFar);
}

void MinimapMarker::onEnable() {
    if (Minimap* map = world().findObjectOfType<Minimap>()) map->addMarker(*this);
}

void Minimap::reflect(ClassBuilder<Minimap>& c) {
    c.field("playerCamera", &Minimap::playerCamera)
        .field("playerTransform", &Minimap::playerTransform)
        .field("markers", &Minimap::markers)
        .field("worldRadius", &Minimap::worldRadius)
        .field("rotateWithPlayer", &Minimap::rotateWithPlayer);
}

void Minimap::addMarker(MinimapMarker& marker) {
    const Ref<MinimapMarker> ref(marker);
    // A marker enabled again, or enabled before start gathers it, comes here twice; the search
    // keeps it from being drawn twice.
    if (std::find(markers.begin(), markers.end(), ref) == markers.end()) markers.push_back(ref);
}

void Minimap::start() {
    for (MinimapMarker* m : world().findObjectsOfType<MinimapMarker>()) addMarker(*m);
    dropDeadMarkers();
}

void Minimap::lateUpdate() { dropDeadMarkers(); }

void Minimap::dropDeadMarkers() {
    std::erase_if(markers, [](const Ref<MinimapMarker>& m) { return !m; });
}

float Minimap::heading() const {
    if (!rotateWithPlayer) return 0;
    if (const Camera* camera = playerCamera.get()) return camera->gameObject().eulerAngles().y;
    if (const GameObject* player = playerTransform.get()) return player->eulerAngles().y;
    return 0;
}

std::vector<MinimapBlip> Minimap::blips() const {
    std::vector<MinimapBlip> out;
    const GameObject* player = playerTransform.get();
    if (!player) return out;
    const Vec3 centre = player->position();
    const float turn = heading();
    for (const Ref<MinimapMarker>& ref : markers) {
        const MinimapMarker* m = ref.get();
        if (!m || !m->isActiveAndEnabled() || m->gameObject().isDestroyRequested()) continue;
        // With a radius of 60 and heading 0, a marker 30 units toward +Z lands at (0, 0.5), and
        // one 90 units that way is pinned at (0, 1).
        const MapPoint p = mapPoint(centre, turn, m->gameObject().position(), worldRadius);
        if (p.pinned && !m->showWhenFar) continue;
        out.push_back({ref, p});
    }
    return out;
}

}  // namespace mg
