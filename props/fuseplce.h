#pragma once
// fuseplce: the fuse box. Anything entering while the player carries the fuse (`fuse` active) shows the action
// button; pressing it with the fuse in hand switches the light on, completes `ObjectiveName` and removes the
// button and the fuse box's zone. Without the fuse the press does nothing.
#include "platform/core/component.h"

#include <string>

namespace mg {

class Collider;

class fuseplce : public Component {
public:
    static void reflect(ClassBuilder<fuseplce>& c);

    void lightfnn();

    void onTriggerEnter(Collider& other) override;

    ObjectRef btn;
    ObjectRef lightt;
    std::string ObjectiveName;
    ObjectRef fuse;

private:
    bool fuseInHand() const;
};

}  // namespace mg
