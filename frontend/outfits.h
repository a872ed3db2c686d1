#pragma once
// Clothes and colours. Putting a material on a list of objects replaces the first material of each object's
// renderer, in list order.
//   charactertexture: two dresses and the shop panel's exit.
//   charctext:        one dress; its exit gives the player's control panel back.
//   texturechange:    clothes colours (white, purple, blue) and sofa colours, each behind a yes/no question.
//   uniformselection: three uniforms; the chosen one is put on every frame and stored under "uniform".
//   textureforplayer: a keyboard tool: T cycles a top texture index, V stores it under "newTop".
#include "platform/core/component.h"
#include "platform/render/material.h"

#include <string>
#include <vector>

namespace mg {

// Puts `material` on the renderer of every object of `objects`.
void putOn(const std::vector<ObjectRef>& objects, const MaterialRef& material);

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

class texturechange : public Component {
public:
    static void reflect(ClassBuilder<texturechange>& c);

    void yesbtn();
    void nobtn();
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
    std::vector<ObjectRef> PlayerMaterial;
    MaterialRef sofa1;
    MaterialRef sofa2;
    MaterialRef sofa3;
    std::vector<ObjectRef> sofamaterial;
    ObjectRef mainpanel;
    ObjectRef colorpanel;
    ObjectRef mainsofapanel;
    ObjectRef sofacolorpanel;
};

class uniformselection : public Component {
public:
    static void reflect(ClassBuilder<uniformselection>& c);

    void start() override;
    void update() override;

    void uni() { choose(0); }
    void uni2() { choose(1); }
    void uni3() { choose(2); }

    MaterialRef ChanegMaterial;
    MaterialRef ChanegMaterial2;
    MaterialRef ChanegMaterial3;
    std::vector<ObjectRef> PlayerMaterial;
    int a = 0;  // the chosen uniform: 0, 1 or 2

private:
    void choose(int uniform);
};

class textureforplayer : public Component {
public:
    static void reflect(ClassBuilder<textureforplayer>& c);

    void update() override;

    std::vector<std::string> textures;
    int currentTexture = 0;
};

}  // namespace mg
