/*
 * Drives a World through scene changes and checks when a switch lands, what a refused or failed
 * load leaves behind, and how asynchronous loads progress. The provider tells the world by name
 * whether a scene exists, how many objects it counts and how to build it. The fixture registers
 * that provider, loads "Menu" directly and empties the journal, which lives outside the world and
 * would otherwise carry entries from one test into the next. The tests then request scenes, step
 * frames and read the active name, the roots, the log or the journal.
 */
#include "recorder.h"

#include <gtest/gtest.h>

#include <map>

using namespace mg;
using namespace mg::test;

namespace {

// Scenes built in code: each scene is one root with a Recorder labelled after the scene.
class CodeScenes : public SceneProvider {
public:
    // The numbers are size hints that pace asynchronous loads; build() makes one root whatever
    // they say. The transparent comparator lets a string_view be looked up without making a
    // string.
    std::map<std::string, std::size_t, std::less<>> objects{{"Menu", 1}, {"levelselecion", 1}, {"1", 640}};
    bool exists(std::string_view name) const override { return objects.count(name) > 0; }
    std::string build(World& world, std::string_view name) override {
        // A non-empty return is the build error, whose text reaches the world's log; an empty
        // string means success. It returns before a root is staged.
        if (name == "broken") return "broken.json:1:1: nothing here";
        GameObject& root = world.createStagedRoot(std::string(name) + "Root");
        // The label must be set before the Recorder is added, because its "created" entry already
        // carries the scene's name.
        nextLabel() = std::string(name);
        root.addComponent<Recorder>();
        return {};
    }
    // Valid for a name that exists() accepts, since the lookup result is dereferenced directly.
    std::size_t objectCountHint(std::string_view name) const override { return objects.find(name)->second; }
};

class SceneSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        journal().clear();
        provider = std::make_shared<CodeScenes>();
        world.setSceneProvider(provider);
        ASSERT_TRUE(world.loadSceneNow("Menu"));
        // Drops the entries made while loading "Menu", so tests see just what happens after setup.
        journal().clear();
    }
    World world;
    std::shared_ptr<CodeScenes> provider;
};

TEST_F(SceneSwitch, LoadAppliesAtTheEndOfTheFrameAndCodeAfterTheRequestRuns) {
    EXPECT_TRUE(world.loadScene("levelselecion"));
    EXPECT_EQ(world.activeSceneName(), "Menu");
    world.step(kFrame);
    EXPECT_EQ(world.activeSceneName(), "levelselecion");
    EXPECT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(world.roots()[0]->name(), "levelselecionRoot");
    const std::vector<std::string> expected = {"Menu:disable", "Menu:destroy", "levelselecion:created",
                                               "levelselecion:enable"};
    // Skips what the old scene wrote while the frame ran, so the four entries compared are those
    // of the switch: the old root is torn down before the new one is created.
    auto from = std::find(journal().begin(), journal().end(), "Menu:disable");
    ASSERT_NE(from, journal().end());
    EXPECT_EQ(std::vector<std::string>(from, from + 4), expected);
    EXPECT_EQ(journal().front(), "Menu:start") << "the frame itself ran before the switch";
}

TEST_F(SceneSwitch, TwoRequestsInOneFrameTheLastWins) {
    world.loadScene("1");
    world.loadScene("levelselecion");
    world.step(kFrame);
    EXPECT_EQ(world.activeSceneName(), "levelselecion");
    EXPECT_TRUE(world.log().contains("scene load of \"1\" replaced by \"levelselecion\""));
}

TEST_F(SceneSwitch, UnknownSceneIsRefusedAndTheCurrentOneStays) {
    EXPECT_FALSE(world.loadScene("Nowhere"));
    // A frame is stepped after the refusal to show that nothing was left queued.
    world.step(kFrame);
    EXPECT_EQ(world.activeSceneName(), "Menu");
    EXPECT_EQ(world.roots().size(), 1u);
    EXPECT_TRUE(world.log().contains("scene \"Nowhere\" does not exist"));
}

TEST_F(SceneSwitch, SceneThatFailsToBuildKeepsTheCurrentOne) {
    // Adding the name makes exists() accept it, so the failure comes from build() at the switch
    // and not from the request.
    provider->objects["broken"] = 1;
    world.loadScene("broken");
    world.step(kFrame);
    EXPECT_EQ(world.activeSceneName(), "Menu");
    EXPECT_EQ(world.roots().size(), 1u);
    EXPECT_TRUE(world.log().contains("broken.json:1:1"));
}

TEST_F(SceneSwitch, AsyncLoadReportsProgressAndWaitsForActivation) {
    auto op = world.loadSceneAsync("1");  // 640 objects at 64 per frame: 10 frames to 0.9
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 12; ++i) {
        world.step(kFrame);
        progress.push_back(op->progress);
    }
    // One frame covers 64 of 640 objects, and 64 / 640 * 0.9 = 0.09.
    EXPECT_NEAR(progress[0], 0.09f, 1e-5f);
    // Two frames past the tenth, progress still stands at 0.9 because activation is held back.
    EXPECT_FLOAT_EQ(progress[11], 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(world.activeSceneName(), "Menu");
    op->allowSceneActivation = true;
    world.step(kFrame);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(world.activeSceneName(), "1");
}

TEST_F(SceneSwitch, AsyncLoadOfASceneThatFailsToBuildEndsOnceAsFailed) {
    provider->objects["broken"] = 1;
    auto op = world.loadSceneAsync("broken");
    // One object is ready within the first frame; the further frames would expose a failure that
    // is reported again.
    world.stepFrames(5, kFrame);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_EQ(world.activeSceneName(), "Menu");
    EXPECT_EQ(world.log().count("could not be loaded"), 1u);
    EXPECT_FALSE(world.loadSceneNow("broken"));
}

TEST_F(SceneSwitch, AsyncProgressReachesActivationInExactlyTheFramesOfItsObjects) {
    for (std::size_t objects : {64u, 384u, 640u, 650u}) {
        provider->objects["1"] = objects;
        auto op = world.loadSceneAsync("1");
        op->allowSceneActivation = false;
        // Rounds up to whole frames: 64 gives 1, 384 gives 6, 640 gives 10, and 650 gives 713 / 64
        // = 11, the last frame covering 10 objects.
        const std::size_t frames = (objects + 63) / 64;
        // For 64 objects this steps no frame at all, so the check below sees the progress of a
        // load that has just been requested.
        world.stepFrames(static_cast<int>(frames) - 1, kFrame);
        EXPECT_LT(op->progress, 0.9f) << objects;
        world.step(kFrame);
        EXPECT_FLOAT_EQ(op->progress, 0.9f) << objects;
        op->allowSceneActivation = true;
        world.step(kFrame);
        EXPECT_TRUE(op->isDone);
    }
}

TEST_F(SceneSwitch, TwoAsyncLoadsOfTheSameSceneFinishTogether) {
    auto first = world.loadSceneAsync("1");
    world.stepFrames(3, kFrame);
    auto second = world.loadSceneAsync("1");
    world.stepFrames(20, kFrame);
    EXPECT_TRUE(first->isDone);
    EXPECT_TRUE(second->isDone);
    // Both operations are served by a single build of the scene, though the second was requested
    // three frames later.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "1:created"), 1);
}

TEST_F(SceneSwitch, ObjectsKeptAcrossLoadsSurviveAndStaticRefsToSceneObjectsGoStale) {
    auto& keeper = world.createObject("Wallet");
    world.dontDestroyOnLoad(keeper);
    ObjectRef menuRoot(world.roots()[0]);
    world.loadScene("levelselecion");
    world.step(kFrame);
    EXPECT_FALSE(menuRoot.alive());
    EXPECT_EQ(world.find("Wallet"), &keeper);
}

TEST_F(SceneSwitch, ReloadRunsEveryComponentFromCreationAgain) {
    world.loadScene("Menu");
    world.step(kFrame);
    // The journal was cleared after setup, so this one creation belongs to the reload.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "Menu:created"), 1);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "Menu:destroy"), 1);
    // The switch comes at the end of the step, so no frame time has yet been added to the new
    // scene.
    EXPECT_NEAR(world.time().timeSinceLevelLoad(), 0.0, 1e-9);
}

}  // namespace
