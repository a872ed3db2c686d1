#pragma once
// The application's first screen: initializes the ad provider (the only place that does), shows each splash image
// for `secondsPerImage` seconds and then loads `sceneToLoad`, the main menu. The images count in real time, so a
// time scale of 0 left by anything else cannot hold the splash.
#include "platform/core/component.h"

#include <string>
#include <vector>

namespace mg {

class SplashScreen : public Component {
public:
    static void reflect(ClassBuilder<SplashScreen>& c);

    // The sprite the window draws now; "" before start and once the images are over.
    const std::string& currentImage() const;
    bool sceneRequested() const { return sceneRequested_; }

    void start() override;
    void update() override;

    std::vector<std::string> splashImages;  // sprite names, in order
    float secondsPerImage = 2.0f;           // seconds, real time
    std::string sceneToLoad = "Menu";

private:
    void requestScene();

    double elapsed_ = 0;
    bool running_ = false;
    bool sceneRequested_ = false;
};

}  // namespace mg
