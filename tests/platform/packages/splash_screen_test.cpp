/*
 * Plays a splash scene in a world whose scenes are built by functions, and checks which image and
 * which scene are current at given frames. The splash initializes ads in its first frame, shows
 * each image for its time in real seconds, then loads the next scene by name. The fixture
 * therefore hands the scene provider to the world before a splash is loaded.
 */
#include "package_test_support.h"
#include "platform/packages/ad_provider.h"
#include "platform/packages/splash_screen.h"

#include <gtest/gtest.h>

using namespace mg;
using namespace mg::test;

namespace {

class SplashScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareWorld(world);
        scenes = std::make_shared<CodeScenes>();
        scenes->add("Menu", [](World&, GameObject&) {});
        // World and fixture share the provider, so scenes added after this call can be loaded too.
        world.setSceneProvider(scenes);
    }

    SplashScreen& loadSplash(std::vector<std::string> images, float seconds, std::string scene = "") {
        // The builder is stored in the provider and outlives this call, so it captures copies.
        scenes->add("Splash", [=](World&, GameObject& root) {
            SplashScreen& s = root.addComponent<SplashScreen>();
            s.splashImages = images;
            s.secondsPerImage = seconds;
            // An empty name leaves the component's own default in place.
            if (!scene.empty()) s.sceneToLoad = scene;
        });
        EXPECT_TRUE(world.loadSceneNow("Splash"));
        return *world.roots().front()->getComponent<SplashScreen>();
    }

    World world;
    std::shared_ptr<CodeScenes> scenes;
};

TEST_F(SplashScreenTest, OpensTheMenuByDefault) { EXPECT_EQ(SplashScreen().sceneToLoad, "Menu"); }

TEST_F(SplashScreenTest, InitializesAdsThenShowsEachImageThenLoadsTheMenu) {
    SplashScreen& splash = loadSplash({"logo", "studio"}, 1.0f);
    EXPECT_FALSE(adsOf(world).isInitialized());
    struct Expect {
        int frame;
        const char* image;
        const char* scene;
    };
    // One second is 60 frames: the second image appears at frame 60 and the menu at frame 120.
    const Expect timeline[] = {{1, "logo", "Splash"},   {59, "logo", "Splash"},   {60, "studio", "Splash"},
                               {119, "studio", "Splash"}, {120, "", "Menu"}};
    int frame = 0;
    for (const Expect& e : timeline) {
        while (frame < e.frame) {
            world.step(kFrame);
            ++frame;
            if (frame == 1) {
                EXPECT_TRUE(adsOf(world).isInitialized());
            }
        }
        SCOPED_TRACE(e.frame);
        EXPECT_EQ(world.activeSceneName(), e.scene);
        // The splash belongs to the Splash scene, so its reference is used just while that scene
        // is active.
        if (std::string(e.scene) == "Splash") {
            EXPECT_EQ(splash.currentImage(), e.image);
        }
    }
    EXPECT_EQ(adsOf(world).requestLog().front().kind, AdRequestKind::Initialize);
}

TEST_F(SplashScreenTest, ImagesRunInRealTimeWhenTheTimeScaleIsZero) {
    loadSplash({"logo"}, 0.5f);
    world.setTimeScale(0);
    // Half a second is 30 frames, so the 29th still shows the splash and the next one opens the
    // menu.
    world.stepFrames(29, kFrame);
    EXPECT_EQ(world.activeSceneName(), "Splash");
    world.step(kFrame);
    EXPECT_EQ(world.activeSceneName(), "Menu");
}

TEST_F(SplashScreenTest, NoImagesLoadsTheSceneInTheFirstFrame) {
    loadSplash({}, 2.0f);
    world.step(kFrame);
    EXPECT_EQ(world.activeSceneName(), "Menu");
    EXPECT_TRUE(adsOf(world).isInitialized());
}

TEST_F(SplashScreenTest, MissingSceneIsReportedOnceAndTheSplashStays) {
    SplashScreen& splash = loadSplash({"logo"}, 0.1f, "MainMenu");
    // The image ends after about 6 frames; the rest would show a report repeated each frame.
    world.stepFrames(30, kFrame);
    EXPECT_EQ(world.activeSceneName(), "Splash");
    EXPECT_FALSE(splash.sceneRequested());
    EXPECT_EQ(world.log().count("the scene \"MainMenu\" after the splash cannot be loaded"), 1u);
}

}  // namespace
