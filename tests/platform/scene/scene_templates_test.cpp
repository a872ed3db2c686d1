// Templates: authored under "templates", kept out of the scene (no hook, not found by look-ups), referenced by id
// from fields and copied with World::instantiate.
#include "scene_test_types.h"

#include "platform/scene/scene_templates.h"

using namespace mg;
using namespace mg::scene_test;

namespace {

// Loads one small scene before each test, then looks at its templates from two sides: through
// SceneTemplates, which finds them, and through the World look-ups, which must miss them. The text
// holds a reference into a template, from the Spawner to "enemy", and one inside a template, from
// the Mover to "eye". The last two tests load a second scene on top, one that succeeds and one
// that fails, to show when the templates are replaced.
constexpr const char* kArena = R"({
  "scene": "Arena",
  "objects": [
    { "name": "Spawner", "components": [ { "type": "Spawner", "fields": { "prefab": {"ref": "enemy"} } } ] }
  ],
  "templates": [
    { "id": "enemy", "name": "Enemy", "tag": "Enemy", "position": [0, 1, 0],
      "components": [ { "type": "Hooks", "fields": { "label": "enemy" } },
                      { "type": "Mover", "fields": { "target": {"ref": "eye"}, "speed": 4 } } ],
      "children": [ { "id": "eye", "name": "Eye" } ] },
    { "name": "Coin", "active": false }
  ]
})";

class SceneTemplatesTest : public SceneFixture {
protected:
    void SetUp() override {
        // The base empties the journal, a static shared by the tests, and sets the scene provider,
        // so it has to run before the load.
        SceneFixture::SetUp();
        scenes->add("Arena", kArena);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // loaded objects without checking the load again.
        ASSERT_TRUE(world.loadSceneNow("Arena")) << world.log().lines().back().text;
        // One frame gives a template's hooks their chance to run; without it an empty journal
        // would prove less.
        world.step(kFrame);
    }
    SceneTemplates& templates() { return SceneTemplates::of(world); }
};

TEST_F(SceneTemplatesTest, TemplatesAreFoundByIdOrNameAndRunNoHook) {
    GameObject* enemy = templates().find("enemy");
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(templates().find("Enemy"), enemy);
    EXPECT_NE(templates().find("Coin"), nullptr);
    EXPECT_EQ(templates().find("Eye"), nullptr) << "only the templates themselves, not their children";
    // Enemy and Coin; counting the child Eye as well would give three.
    EXPECT_EQ(templates().entries().size(), 2u);
    EXPECT_FALSE(enemy->activeInHierarchy());
    EXPECT_FALSE(enemy->getComponent<Hooks>()->isCreated());
    EXPECT_TRUE(journal().empty()) << "no template hook ran";
}

TEST_F(SceneTemplatesTest, TemplatesAreOutsideTheSceneLookUps) {
    EXPECT_EQ(world.find("Enemy"), nullptr);
    EXPECT_EQ(world.findWithTag("Enemy"), nullptr);
    EXPECT_EQ(world.findObjectOfType<Mover>(), nullptr);
    EXPECT_EQ(world.roots().size(), 2u) << "the scene root and the templates' root";
    EXPECT_EQ(world.roots().back(), templates().root());
}

TEST_F(SceneTemplatesTest, AFieldReferencesATemplateById) {
    const Spawner* spawner = world.find("Spawner")->getComponent<Spawner>();
    EXPECT_EQ(spawner->prefab.get(), templates().find("enemy"));
}

TEST_F(SceneTemplatesTest, InstantiateCopiesTheTemplateIntoTheScene) {
    const Spawner* spawner = world.find("Spawner")->getComponent<Spawner>();
    GameObject& copy = world.instantiate(*spawner->prefab);
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(copy.tag(), "Enemy");
    EXPECT_EQ(copy.position(), Vec3(0, 1, 0));
    // The exact list shows that only the copy's hook ran, that its label was filled in before
    // onCreated, and that start waits for the next step.
    EXPECT_EQ(journal(), (std::vector<std::string>{"enemy:created"}));
    const Mover* mover = copy.getComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->speed, 4.0f);
    EXPECT_EQ(mover->target.get(), copy.findChild("Eye")) << "references into the template point into the copy";
    EXPECT_EQ(world.findWithTag("Enemy"), &copy);
    world.step(kFrame);
    EXPECT_EQ(journal().back(), "enemy:start");
    EXPECT_FALSE(templates().find("enemy")->getComponent<Hooks>()->isCreated()) << "the template itself stays untouched";
}

TEST_F(SceneTemplatesTest, TheNextSceneReplacesTheTemplates) {
    // The reference is taken before the load and can still be asked afterwards whether its object
    // lives; a raw pointer could not.
    const ObjectRef enemy(templates().find("enemy"));
    scenes->add("Plain", R"({"scene": "Plain", "objects": [{"name": "P"}]})");
    ASSERT_TRUE(world.loadSceneNow("Plain"));
    EXPECT_FALSE(enemy.alive()) << "templates go with their scene";
    EXPECT_EQ(templates().find("enemy"), nullptr);
    EXPECT_TRUE(templates().entries().empty());
    EXPECT_EQ(world.roots().size(), 1u);
}

TEST_F(SceneTemplatesTest, AFailedLoadKeepsTheCurrentTemplates) {
    // The unknown key "bogus" makes the load fail, and the otherwise usable template "x" must not
    // be left behind.
    scenes->add("Bad", R"({"scene": "Bad", "objects": [], "templates": [{"id": "x", "name": "X", "bogus": 1}]})");
    EXPECT_FALSE(world.loadSceneNow("Bad"));
    EXPECT_NE(templates().find("enemy"), nullptr);
    EXPECT_EQ(templates().find("x"), nullptr);
}

}  // namespace
