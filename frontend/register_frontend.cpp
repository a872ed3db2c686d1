/*
 * Hands the reflection registry a single module, "frontend", whose callback lists the front-end
 * component classes. The classes come from the headers included above, and each one describes its
 * own fields and operations in its reflect method.
 */
#include "frontend/register_frontend.h"

#include "frontend/assignchar.h"
#include "frontend/characterselection.h"
#include "frontend/charactertexture.h"
#include "frontend/charcam.h"
#include "frontend/charctext.h"
#include "frontend/charswap.h"
#include "frontend/level1.h"
#include "frontend/level_pages.h"
#include "frontend/levelmanager.h"
#include "frontend/loading_bar_script.h"
#include "frontend/menu.h"
#include "frontend/menu_button.h"
#include "frontend/scene_exit.h"
#include "frontend/selectmode.h"
#include "frontend/share.h"
#include "frontend/skipbutton.h"
#include "frontend/texturechange.h"
#include "frontend/textureforplayer.h"
#include "frontend/uniformselection.h"
#include "platform/core/registry.h"

namespace mg {

// There is no guard against repeated calls here; a second call passes the same module name again
// and relies on registerModule to cope with it.
void registerFrontendTypes() {
    // The callback captures nothing and fills the registry it is given, so it does not depend on
    // when it is run.
    Registry::global().registerModule("frontend", [](Registry& r) {
        // A new front-end component needs its header included above and its own line in this list.
        MG_REGISTER(r, levelmanager);
        MG_REGISTER(r, LevelPages);
        MG_REGISTER(r, Level1);
        MG_REGISTER(r, menu);
        MG_REGISTER(r, selectmode);
        MG_REGISTER(r, LoadingBarScript);
        MG_REGISTER(r, share);
        MG_REGISTER(r, MenuButton);
        MG_REGISTER(r, SceneExit);
        MG_REGISTER(r, skipbutton);
        MG_REGISTER(r, assignchar);
        MG_REGISTER(r, charswap);
        MG_REGISTER(r, charcam);
        MG_REGISTER(r, characterselection);
        MG_REGISTER(r, charactertexture);
        MG_REGISTER(r, charctext);
        MG_REGISTER(r, texturechange);
        MG_REGISTER(r, uniformselection);
        MG_REGISTER(r, textureforplayer);
    });
}

}  // namespace mg
