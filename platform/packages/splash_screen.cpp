/*
 * Shows a timed series of images and then asks the world for the next scene. start sets up the ads
 * and checks the image time, update adds up unscaled time, and currentImage derives the image from
 * that sum, so there is no separate index to keep in step.
 */
#include "platform/packages/splash_screen.h"

#include "platform/core/scheduler.h"
#include "platform/core/world.h"
#include "platform/packages/ad_provider.h"

#include <cmath>

namespace mg {

void SplashScreen::reflect(ClassBuilder<SplashScreen>& c) {
    c.field("splashImages", &SplashScreen::splashImages)
        .field("secondsPerImage", &SplashScreen::secondsPerImage)
        .field("sceneToLoad", &SplashScreen::sceneToLoad);
}

const std::string& SplashScreen::currentImage() const {
    static const std::string none;
    if (!running_ || !(secondsPerImage > 0)) return none;
    // At 2 s per image, 5 s elapsed gives index 2, the third image.
    const auto index = static_cast<std::size_t>(std::floor((elapsed_ + Scheduler::kDueTolerance) / secondsPerImage));
    return index < splashImages.size() ? splashImages[index] : none;
}

void SplashScreen::start() {
    adsOf(world()).initialize();
    if (!(secondsPerImage >= 0) || !std::isfinite(secondsPerImage)) {
        log().warning(fmt::format("{}: secondsPerImage {} is not a duration; the images are skipped", describe(),
                                 secondsPerImage));
        // Zero makes the total 0, so the first update asks for the scene.
        secondsPerImage = 0;
    }
    running_ = true;
}

void SplashScreen::update() {
    if (!running_ || sceneRequested_) return;
    elapsed_ += world().time().unscaledDeltaTime;
    const double total = static_cast<double>(secondsPerImage) * static_cast<double>(splashImages.size());
    if (elapsed_ + Scheduler::kDueTolerance >= total) requestScene();
}

void SplashScreen::requestScene() {
    // Cleared before the load, so a failed load is logged once and not tried again at the next
    // update.
    running_ = false;
    if (!world().loadScene(sceneToLoad)) {
        log().error(fmt::format("{}: the scene \"{}\" after the splash cannot be loaded", describe(), sceneToLoad));
        return;
    }
    sceneRequested_ = true;
}

}  // namespace mg
