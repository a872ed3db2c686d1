#pragma once
// cageon: the cage trap. The level is won once the suspect (`pedop`) stands within 1 unit of the cage spot
// (`cubep`) while the player (`mplayer`) keeps more than 3 units away, or while anything tagged "ped" stays in
// the cage's volume: the event camera comes on (and, for the first, the music gives way to the laugh and the
// closing message). The success is reported once; the scene changes repeat. The player walking into the cage
// fails the level. `cageoon()` drops the cage.
#include "platform/core/component.h"
#include "props/prop_support.h"

namespace mg {

class Collider;

class cageon : public Component {
public:
    static void reflect(ClassBuilder<cageon>& c);

    void cageoon();

    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;

    ObjectRef cubep;
    ObjectRef pedop;
    ObjectRef mplayer;
    ObjectRef eventcam;
    ObjectRef laugh;
    ObjectRef moral;
    ObjectRef gameplaymusic;
    ObjectRef cage;

private:
    void reportSuccess();
    bool succeeded_ = false;
    props::MissingOnce missing_;
};

}  // namespace mg
