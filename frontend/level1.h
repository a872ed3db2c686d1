#pragma once
// Looks up the level's managers on the object tagged "GameManager" and does nothing else.
#include "frontend/levelmanager.h"
#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "platform/core/component.h"

namespace mg {

class Level1 : public Component {
public:
    static void reflect(ClassBuilder<Level1>& c);
    void onCreated() override;

    GameManager* gameManager() const { return GM.get(); }
    HUD_PopupManager* hudManager() const { return hudM.get(); }

private:
    Ref<GameManager> GM;
    Ref<levelmanager> LM;
    Ref<HUD_PopupManager> hudM;
};

}  // namespace mg
