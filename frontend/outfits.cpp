/*
 * Dresses objects by swapping renderer materials and switches panels and HUD controls around the
 * choice. Material changes end in putOn, which walks a list of object references. In texturechange
 * a yes answer hides the controls and opens a colour panel, and the matching done operation closes
 * it and brings the controls back. uniformselection works differently: its operations only record
 * a number, and update applies the matching material every frame. textureforplayer handles an
 * index and the settings store and touches no material.
 */
#include "frontend/outfits.h"

#include "mission/hud_popup_manager.h"
#include "mission/object_switches.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"
#include "platform/store/current_settings.h"

namespace mg {

// References that yield no object, and objects without a renderer, are skipped, so a partly filled
// list still dresses the rest.
void putOn(const std::vector<ObjectRef>& objects, const MaterialRef& material) {
    for (const ObjectRef& ref : objects)
        if (const GameObject* o = ref.get())
            if (Renderer* renderer = o->getComponent<Renderer>()) renderer->setMaterial(material);
}

namespace {
// Does nothing when there is no HUD instance, so the panel switching around it still works in a
// scene without one.
void hideControls() {
    if (HUD_PopupManager* hud = HUD_PopupManager::Instance.get()) hud->onhideControl();
}
void showControls() {
    if (HUD_PopupManager* hud = HUD_PopupManager::Instance.get()) hud->onshowcontrol();
}
}  // namespace

// ---- charactertexture ----

void charactertexture::reflect(ClassBuilder<charactertexture>& c) {
    c.field("ChanegMaterial", &charactertexture::ChanegMaterial)
        .field("ChanegMaterial2", &charactertexture::ChanegMaterial2)
        .field("PlayerMaterial", &charactertexture::PlayerMaterial)
        .field("shop", &charactertexture::shop)
        .op("dress1", &charactertexture::dress1)
        .op("dress2", &charactertexture::dress2)
        .op("btnexit", &charactertexture::btnexit);
}

void charactertexture::btnexit() { setObjectActive(shop, false); }

// ---- charctext ----

void charctext::reflect(ClassBuilder<charctext>& c) {
    c.field("ChanegMaterial", &charctext::ChanegMaterial)
        .field("PlayerMaterial", &charctext::PlayerMaterial)
        .field("shop", &charctext::shop)
        .field("contr", &charctext::contr)
        .op("dress1", &charctext::dress1)
        .op("btnexit", &charctext::btnexit);
}

// Nothing in this class switches contr off; leaving the shop only turns it on.
void charctext::btnexit() {
    setObjectActive(shop, false);
    setObjectActive(contr, true);
}

// ---- texturechange ----

void texturechange::reflect(ClassBuilder<texturechange>& c) {
    c.field("ChanegMaterial", &texturechange::ChanegMaterial)
        .field("Purple", &texturechange::Purple)
        .field("blue", &texturechange::blue)
        .field("PlayerMaterial", &texturechange::PlayerMaterial)
        .field("sofa1", &texturechange::sofa1)
        .field("sofa2", &texturechange::sofa2)
        .field("sofa3", &texturechange::sofa3)
        .field("sofamaterial", &texturechange::sofamaterial)
        .field("mainpanel", &texturechange::mainpanel)
        .field("colorpanel", &texturechange::colorpanel)
        .field("mainsofapanel", &texturechange::mainsofapanel)
        .field("sofacolorpanel", &texturechange::sofacolorpanel)
        .op("yesbtn", &texturechange::yesbtn)
        .op("nobtn", &texturechange::nobtn)
        .op("white", &texturechange::white)
        .op("purple", &texturechange::purple)
        .op("Bluee", &texturechange::Bluee)
        .op("donebtn", &texturechange::donebtn)
        .op("sofayes", &texturechange::sofayes)
        .op("sofano", &texturechange::sofano)
        .op("Sofa1", &texturechange::Sofa1)
        .op("Sofa2", &texturechange::Sofa2)
        .op("Sofa3", &texturechange::Sofa3)
        .op("sofadonebtn", &texturechange::sofadonebtn);
}

// The controls stay hidden for as long as the colour panel is open; donebtn is the step that
// restores them.
void texturechange::yesbtn() {
    hideControls();
    setObjectActive(mainpanel, false);
    setObjectActive(colorpanel, true);
}

// The colour panel never opens on this path, so the controls have to be restored here and not left
// to donebtn.
void texturechange::nobtn() {
    setObjectActive(mainpanel, false);
    showControls();
}

void texturechange::donebtn() {
    setObjectActive(colorpanel, false);
    showControls();
}

// Same flow as yesbtn on the sofa's own pair of panels, ended by sofadonebtn.
void texturechange::sofayes() {
    hideControls();
    setObjectActive(mainsofapanel, false);
    setObjectActive(sofacolorpanel, true);
}

void texturechange::sofano() {
    showControls();
    setObjectActive(mainsofapanel, false);
}

void texturechange::sofadonebtn() {
    setObjectActive(sofacolorpanel, false);
    showControls();
}

// ---- uniformselection ----

void uniformselection::reflect(ClassBuilder<uniformselection>& c) {
    c.field("ChanegMaterial", &uniformselection::ChanegMaterial)
        .field("ChanegMaterial2", &uniformselection::ChanegMaterial2)
        .field("ChanegMaterial3", &uniformselection::ChanegMaterial3)
        .field("PlayerMaterial", &uniformselection::PlayerMaterial)
        .field("a", &uniformselection::a)
        .op("uni", &uniformselection::uni)
        .op("uni2", &uniformselection::uni2)
        .op("uni3", &uniformselection::uni3);
}

void uniformselection::start() {
    (void)settings::getInt("uniform");
    // The field and the stored value are set together, as in choose(), so update and readers of
    // the setting agree from the start.
    a = 0;
    settings::setInt("uniform", 0);
}

// The material is put on again every frame, so one set on the same objects by other code lasts
// only until the next update.
void uniformselection::update() {
    // The field is reflected and can be given other numbers; those match no material and leave the
    // objects as they are.
    switch (a) {
        case 0: putOn(PlayerMaterial, ChanegMaterial); break;
        case 1: putOn(PlayerMaterial, ChanegMaterial2); break;
        case 2: putOn(PlayerMaterial, ChanegMaterial3); break;
        default: break;
    }
}

// No material changes inside the click; the next update sees the new number and applies it. uni2
// passes 1, for example, which selects ChanegMaterial2.
void uniformselection::choose(int uniform) {
    a = uniform;
    settings::setInt("uniform", uniform);
}

// ---- textureforplayer ----

void textureforplayer::reflect(ClassBuilder<textureforplayer>& c) {
    c.field("textures", &textureforplayer::textures).field("currentTexture", &textureforplayer::currentTexture);
}

void textureforplayer::update() {
    const InputState& input = world().input();
    if (input.getKeyDown("t")) {
        ++currentTexture;
        // With three textures the index runs 0, 1, 2 and back to 0. With an empty list the raised
        // index 1 is already past size 0, so it returns to 0.
        if (currentTexture >= static_cast<int>(textures.size())) currentTexture = 0;
    }
    // The position is stored, not the texture's name, so reordering the list changes what a stored
    // number refers to.
    if (input.getKeyDown("v")) settings::setInt("newTop", currentTexture);
    if (input.getKeyDown("n")) (void)settings::getInt("newTop");
}

}  // namespace mg
