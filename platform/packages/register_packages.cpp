/*
 * Lists package component classes in the global registry under the module name "packages", and
 * sets up the ad system for a world.
 */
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
    Registry::global().registerModule("packages", [](Registry& r) {
        MG_REGISTER(r, SplashScreen);
        MG_REGISTER(r, ScreenFader);
        MG_REGISTER(r, MinimapMarker);
        MG_REGISTER(r, Minimap);
        MG_REGISTER(r, Joystick);
    });
}

void installPackageSystems(World& world) {
    // The result is dropped: the call is made for its effect on the world.
    adsOf(world);  // between frames: closes the ad on screen
}

}  // namespace mg
