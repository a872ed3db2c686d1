#pragma once
// One dress; its exit gives the player's control panel back.
#include "frontend/put_on.h"
#include "platform/core/component.h"
#include "platform/render/material.h"

#include <string>
#include <vector>

namespace mg {

class charctext : public Component {
public:
    static void reflect(ClassBuilder<charctext>& c);

    void dress1() { putOn(PlayerMaterial, ChanegMaterial); }
    void btnexit();

    MaterialRef ChanegMaterial;
    std::vector<ObjectRef> PlayerMaterial;
    ObjectRef shop;
    ObjectRef contr;
};

}  // namespace mg
