#pragma once
// birthdayblast: the birthday prank. Walking into the trigger volume takes the controls away and opens the prank
// panel with its close-up camera; the prank button makes the friend `playerai` flinch (animator trigger "blast"),
// lights the fuse, and a second later the cake blows up, covering `PlayerMaterial` in `ChanegMaterial`; the
// level is won 2 seconds after the blast.
#include "platform/core/component.h"
#include "platform/render/material.h"

#include <vector>

namespace mg {

class Collider;

class birthdayblast : public Component {
public:
    static void reflect(ClassBuilder<birthdayblast>& c);

    void vlast();
    Routine pranksuc();

    void onTriggerEnter(Collider& other) override;

    ObjectRef playerai;
    ObjectRef fire;
    ObjectRef gm;  // carries the level's GameManager and HUD_PopupManager
    ObjectRef birthcanvas;
    ObjectRef bircam;
    ObjectRef btn;
    ObjectRef blast;
    MaterialRef ChanegMaterial;
    std::vector<ObjectRef> PlayerMaterial;
};

}  // namespace mg
