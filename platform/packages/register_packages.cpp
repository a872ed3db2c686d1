#include "platform/packages/register_packages.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/packages/ad_provider.h"
#include "platform/packages/joystick.h"
#include "platform/packages/minimap.h"
#include "platform/packages/screen_fader.h"
#include "platform/packages/splash_screen.h"

namespace mg {

void registerPackageTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    EnumNames<StickAxes>::table() = {{"Both", 0}, {"OnlyHorizontal", 1}, {"OnlyVertical", 2}};
    Registry& r = Registry::global();
    r.add<SplashScreen>("SplashScreen");
    r.add<ScreenFader>("ScreenFader");
    r.add<MinimapMarker>("MinimapMarker");
    r.add<Minimap>("Minimap");
    r.add<Joystick>("Joystick");
}

void installPackageSystems(World& world) {
    adsOf(world);  // between frames: closes the ad on screen
}

}  // namespace mg
