/*
 * Declares the component whose colour operations act at once through putOn, while its yes, no and
 * done operations only move between panels and controls.
 */
#pragma once
// Clothes colours (white, purple, blue) and sofa colours, each behind a yes/no question.
#include "frontend/put_on.h"
#include "platform/core/component.h"
#include "platform/render/material.h"

#include <string>
#include <vector>

namespace mg {

class texturechange : public Component {
public:
    static void reflect(ClassBuilder<texturechange>& c);

    void yesbtn();
    void nobtn();
    // A colour can be tried repeatedly, since each click simply replaces the material set by the
    // one before.
    void white() { putOn(PlayerMaterial, ChanegMaterial); }
    void purple() { putOn(PlayerMaterial, Purple); }
    void Bluee() { putOn(PlayerMaterial, blue); }
    void donebtn();
    void sofayes();
    void sofano();
    void Sofa1() { putOn(sofamaterial, sofa1); }
    void Sofa2() { putOn(sofamaterial, sofa2); }
    void Sofa3() { putOn(sofamaterial, sofa3); }
    void sofadonebtn();

    MaterialRef ChanegMaterial;
    MaterialRef Purple;
    MaterialRef blue;
    // Despite the singular name this is the list of objects to dress, not a material.
    std::vector<ObjectRef> PlayerMaterial;
    MaterialRef sofa1;
    MaterialRef sofa2;
    MaterialRef sofa3;
    // The objects that receive sofa1, sofa2 or sofa3; again a list of objects.
    std::vector<ObjectRef> sofamaterial;
    // The clothes question; colorpanel takes its place after a yes.
    ObjectRef mainpanel;
    ObjectRef colorpanel;
    // The sofa question, replaced in the same way by sofacolorpanel.
    ObjectRef mainsofapanel;
    ObjectRef sofacolorpanel;
};

}  // namespace mg
