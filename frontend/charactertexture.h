/*
 * Dresses the player by handing one shared list of objects, PlayerMaterial, to putOn with one of
 * two materials; dress1 and dress2 differ in nothing but that material.
 */
#pragma once
// Two dresses and the shop panel's exit.
#include "frontend/put_on.h"
#include "platform/core/component.h"
#include "platform/render/material.h"

#include <string>
#include <vector>

namespace mg {

class charactertexture : public Component {
public:
    static void reflect(ClassBuilder<charactertexture>& c);

    void dress1() { putOn(PlayerMaterial, ChanegMaterial); }
    void dress2() { putOn(PlayerMaterial, ChanegMaterial2); }
    void btnexit();

    MaterialRef ChanegMaterial;
    MaterialRef ChanegMaterial2;
    std::vector<ObjectRef> PlayerMaterial;
    ObjectRef shop;
};

}  // namespace mg
