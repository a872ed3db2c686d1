#include "frontend/register_frontend.h"

#include "frontend/changehouse.h"
#include "frontend/character_choice.h"
#include "frontend/characterselection.h"
#include "frontend/loading_bar_script.h"
#include "frontend/lvl.h"
#include "frontend/lvl1scr.h"
#include "frontend/menu.h"
#include "frontend/outfits.h"
#include "frontend/scene_buttons.h"
#include "frontend/selectmode.h"
#include "frontend/share.h"
#include "frontend/wallet.h"
#include "platform/core/registry.h"

namespace mg {

void registerFrontendTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry& r = Registry::global();
    r.add<lvl>("lvl");
    r.add<changehouse>("changehouse");
    r.add<lvl1scr>("lvl1scr");
    r.add<menu>("menu");
    r.add<selectmode>("selectmode");
    r.add<LoadingBarScript>("LoadingBarScript");
    r.add<share>("share");
    r.add<MenuButton>("MenuButton");
    r.add<SceneExit>("SceneExit");
    r.add<skipbutton>("skipbutton");
    r.add<assignchar>("assignchar");
    r.add<charswap>("charswap");
    r.add<charcam>("charcam");
    r.add<characterselection>("characterselection");
    r.add<playertexturechange>("playertexturechange");
    r.add<shopping>("shopping");
    r.add<charactercanvon>("charactercanvon");
    r.add<charactertexture>("charactertexture");
    r.add<charctext>("charctext");
    r.add<texturechange>("texturechange");
    r.add<uniformselection>("uniformselection");
    r.add<textureforplayer>("textureforplayer");
}

}  // namespace mg
