#pragma once
// The zone that fails the level: whatever it accepts walking (or driving) in calls onFail() on the GameManager
// of the level's manager object `gm`, at every entry. Whether only the player counts is the variant's.
#include "mission/game_manager.h"
#include "mission/level_links.h"
#include "platform/core/component.h"
#include "props/prop_support.h"

namespace mg {

template <bool PlayerOnly>
class FailZone : public Component {
public:
    void onTriggerEnter(Collider& other) override {
        if (PlayerOnly && !props::taggedPlayer(other)) return;
        gameManagerOn(gm).onFail();
    }

    ObjectRef gm;
};

template <class Zone>
void reflectFailZone(ClassBuilder<Zone>& c) {
    c.field("gm", &Zone::gm);
}

}  // namespace mg
