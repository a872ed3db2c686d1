// The drifting cloud field: filled when it starts, clouds drifting out at its far edges and one new cloud entering
// every interval while fewer than the maximum are alive; reseeded from the engine's clock, so two plays agree.
#include "props_fixture.h"

#include "platform/render/particle_system.h"
#include "props/cloud_behav.h"

#include <cmath>

using namespace mg;
using namespace mg::props_test;

namespace {

class Clouds : public PropsLevel {
protected:
    void addField(float clusterx, float cloudSpeed = 0.1f, int count = 10) {
        for (int i = 1; i <= 3; ++i)
            scene["templates"].push_back(Json{
                {"id", "cloud" + std::to_string(i)},
                {"name", "Cloud"},
                {"components",
                 {{{"type", "ParticleSystem"}}, {{"type", "cloud_self"}, {"fields", {{"speed", cloudSpeed}}}}}}});
        Json field = withComponent("sky", "CloudField", "cloud_behav",
                                   {{"cloud_1", ref("cloud1")},
                                    {"cloud_2", ref("cloud2")},
                                    {"cloud_3", ref("cloud3")},
                                    {"clusterx", clusterx},
                                    {"clustery", 5},
                                    {"clusterz", 20},
                                    {"cloud_count_max", count}});
        field["position"] = {0, 30, 0};
        addToLevel(field);
    }
    cloud_behav& field() { return component<cloud_behav>("CloudField"); }
    std::vector<GameObject*> clouds() {
        std::vector<GameObject*> out;
        for (GameObject* c : at("CloudField").children())
            if (!c->isDestroyRequested()) out.push_back(c);
        return out;
    }
};

TEST_F(Clouds, TheFieldStartsFullWithCloudsOfRandomSizeAndTurnInsideItsBox) {
    addField(20);
    loadLevel();
    step();
    ASSERT_EQ(clouds().size(), 10u);
    EXPECT_EQ(field().cloud_count_cur, 10);
    for (GameObject* c : clouds()) {
        const Vec3 p = c->localPosition();
        EXPECT_GE(p.y, 1.0f);
        EXPECT_LE(p.y, 5.0f);
        EXPECT_GT(p.z, 0.0f);
        const ParticleSystem& ps = *c->getComponent<ParticleSystem>();
        EXPECT_GE(ps.startSize, 900.0f);
        EXPECT_LE(ps.startSize, 2499.0f);
        EXPECT_EQ(ps.startSize, std::floor(ps.startSize));
        EXPECT_GE(ps.startRotation3D.z, 1.0f);
        EXPECT_LE(ps.startRotation3D.z, 269.0f);
    }
}

TEST_F(Clouds, CloudsDriftAlongXPerFrameWhateverTheFrameTime) {
    addField(1000, 0.1f, 1);
    loadLevel();
    step();
    GameObject* cloud = clouds().front();
    const float x0 = cloud->localPosition().x;
    world.stepFrames(10, 1.0f / 30);
    const float x1 = cloud->localPosition().x;
    world.stepFrames(10, 1.0f / 120);
    EXPECT_NEAR(x1 - x0, 1.0f, 1e-3f);
    EXPECT_NEAR(cloud->localPosition().x - x1, 1.0f, 1e-3f);
}

TEST_F(Clouds, ACloudLeavingAtTheFarEdgeFreesItsPlaceAndANewOneEntersAtTenEveryInterval) {
    addField(30, 1.0f, 3);  // one unit a frame: the filled clouds are out within 30 frames
    loadLevel();
    step(40);
    EXPECT_EQ(field().cloud_count_cur, 0) << "the filled clouds have left at the far edge";
    EXPECT_TRUE(clouds().empty());
    // Frame 182: the first interval's cloud enters at x = 10 and drifts one unit a frame.
    stepTo(levelFrame() + 182);
    ASSERT_EQ(clouds().size(), 1u);
    EXPECT_FLOAT_EQ(clouds().front()->localPosition().x, 10.0f);
    step(5);
    EXPECT_NEAR(clouds().front()->localPosition().x, 15.0f, 1e-3f);
    EXPECT_EQ(field().cloud_count_cur, 1);
    step(20);  // past x = 30: gone
    EXPECT_EQ(field().cloud_count_cur, 0);
    stepTo(levelFrame() + 363);
    EXPECT_EQ(clouds().size(), 1u) << "the next interval's cloud";
}

TEST_F(Clouds, InAFieldNarrowerThanTenEachNewCloudGoesInItsFirstFrameAndIsReplacedAtTheNextInterval) {
    addField(8, 0.1f, 1);
    loadLevel();
    step();  // the filled cloud (inside the box) is there; the field is full
    ASSERT_EQ(field().cloud_count_cur, 1);
    world.destroy(*clouds().front());
    field().cloud_count_cur = 0;
    std::vector<std::int64_t> framesWithACloud;
    for (int i = 0; i < 60 * 6 + 10; ++i) {
        step();
        EXPECT_LE(field().cloud_count_cur, 1);
        if (field().cloud_count_cur == 1) framesWithACloud.push_back(world.frameCount() - levelFrame());
    }
    EXPECT_EQ(framesWithACloud, (std::vector<std::int64_t>{182, 363})) << "one frame at x = 10 every interval";
    EXPECT_TRUE(clouds().empty());
}

TEST_F(Clouds, AnAbsurdMaximumFillsAThousandCloudsAndSaysSo) {
    addField(20, 0.0f, 1'000'000);
    loadLevel();
    step();
    EXPECT_EQ(field().cloud_count_cur, kMaxCloudsAtStart + 1) << "the filled ones and the first interval's";
    bool said = false;
    for (const LogLine& line : world.log().lines()) said = said || line.text.find("more than a sky holds") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(Clouds, TheFieldReseedsTheSharedRandomNumbersFromTheEnginesClockSoTwoPlaysAgree) {
    addField(20);
    const std::string text = scene.dump();
    loadLevel();
    step(60);
    std::vector<float> first;
    for (GameObject* c : clouds()) first.push_back(c->localPosition().z);
    // The same level in a second world with another seed: the clouds come out the same.
    World other(WorldConfig{0.02f, 8, 99, 64});
    installPlatformSystems(other);
    auto provider = std::make_shared<InMemorySceneProvider>();
    provider->add(kLevelScene, text);
    SceneBuildOptions options;
    options.runSceneChecks = false;  // the fixture's level has objectives of the test's own, as in the first world
    provider->setBuildOptions(options);
    other.setSceneProvider(provider);
    ASSERT_TRUE(other.loadSceneNow(kLevelScene));
    other.stepFrames(60, kFrame);
    std::vector<float> second;
    for (GameObject* root : other.roots())
        if (root->name() == kLevelPath)
            for (GameObject* c : root->findChild("CloudField")->children())
                if (!c->isDestroyRequested()) second.push_back(c->localPosition().z);
    EXPECT_EQ(first, second);
    EXPECT_EQ(cloudSeed(1.2345), 1234u);
    EXPECT_EQ(cloudSeed(-0.5), 500u);
}

}  // namespace
