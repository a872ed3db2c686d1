// Shared materials: one asset per name for every renderer of the world, across scene loads; and the sky.
#include "media_fixture.h"

#include "platform/render/renderer.h"

using namespace mg;
using namespace mg::test;

namespace {

// Checks that renderers hold materials by name while the world keeps the asset behind each name.
// Changing an asset therefore shows on its other users and outlives a scene load, while
// setMaterial() only points one renderer at another name. Two scenes built in code, both wearing
// "Shirt", provide the loads. The same scenes serve the sky, which belongs to the world but is set
// again from the scene at each load. Further tests cover mesh names, visibility and reading a
// renderer from JSON.
class SharedMaterials : public MediaTest {
protected:
    // "Shirt" is defined once in the world, outside both scenes, which refer to it by name. Only
    // "School" carries a SceneSky; the sky test relies on "Home" having none.
    SharedMaterials() {
        materialsOf(world).define("Shirt", Color{1, 1, 1, 1}, "plain");
        scenes->add("Home", [](World& w) { dressed(w, "Home", "Shirt"); });
        scenes->add("School", [](World& w) {
            GameObject& root = dressed(w, "School", "Shirt");
            SceneSky& sky = root.addComponent<SceneSky>();
            sky.skybox = "Day";
        });
        world.setSceneProvider(scenes);
    }

    // A scene root wearing `material` on a mesh renderer, built staged as the content loader does.
    static GameObject& dressed(World& w, const std::string& rootName, const std::string& material) {
        GameObject& root = w.createStagedRoot(rootName);
        // The body hangs under the root, which gives the paths "Home/Body" and "School/Body" used
        // by the tests.
        GameObject& body = w.createObject("Body", &root);
        auto& r = body.addComponent<MeshRenderer>();
        r.mesh = "capsule";
        r.materials = {MaterialRef{material}};
        return root;
    }

    // Looks the object up afresh, since a scene load replaces the objects of the scene before it.
    MeshRenderer& renderer(const std::string& path) {
        GameObject* o = world.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->getComponent<MeshRenderer>();
    }

    std::shared_ptr<CodeScenes> scenes = std::make_shared<CodeScenes>();
};

TEST_F(SharedMaterials, ChangingAMaterialsTextureChangesItForEveryRendererThatUsesIt) {
    auto& player = authored<MeshRenderer>("Player", [](MeshRenderer& r) { r.materials = {"Shirt", "Skin"}; });
    auto& twin = authored<MeshRenderer>("Twin", [](MeshRenderer& r) { r.materials = {"Shirt"}; });
    auto& sofa = authored<MeshRenderer>("Sofa", [](MeshRenderer& r) { r.materials = {"Leather"}; });
    ASSERT_NE(player.material(), nullptr);
    // material() gives the first slot's shared asset, so this write reaches the twin's "Shirt" too
    // but not the sofa's "Leather".
    player.material()->mainTexture = "stripes";
    EXPECT_EQ(twin.material()->mainTexture, "stripes");
    EXPECT_EQ(twin.material(), player.material()) << "one asset, not a copy per renderer";
    EXPECT_EQ(sofa.material()->mainTexture, "");
    EXPECT_EQ(player.materials[1].in(world).name(), "Skin");
}

TEST_F(SharedMaterials, TextureChangePersistsAcrossSceneLoads) {
    ASSERT_TRUE(world.loadSceneNow("Home"));
    // The asset is reached through the world, not through a renderer of "Home", and so it is still
    // there when that scene is gone.
    materialsOf(world).find("Shirt")->mainTexture = "dotted";
    ASSERT_TRUE(world.loadSceneNow("School"));
    EXPECT_EQ(world.find("Home"), nullptr);
    EXPECT_EQ(renderer("School/Body").material()->mainTexture, "dotted");
    ASSERT_TRUE(world.loadSceneNow("Home"));
    EXPECT_EQ(renderer("Home/Body").material()->mainTexture, "dotted");
}

TEST_F(SharedMaterials, SettingARenderersMaterialChangesThatRendererOnly) {
    auto& a = authored<MeshRenderer>("A", [](MeshRenderer& r) { r.materials = {"Shirt", "Skin"}; });
    auto& b = authored<MeshRenderer>("B", [](MeshRenderer& r) { r.materials = {"Shirt"}; });
    // Without an index the first slot is replaced. The asset "Shirt" itself is untouched, so the
    // other renderer keeps it.
    a.setMaterial("Dress");
    EXPECT_EQ(a.material()->name(), "Dress");
    EXPECT_EQ(b.material()->name(), "Shirt");
    EXPECT_TRUE(a.setMaterial(1, "Tan"));
    EXPECT_EQ(a.materials[1].name, "Tan");
    // Two slots mean indices 0 and 1. Index 2 is refused and the list does not grow to make room.
    EXPECT_FALSE(a.setMaterial(2, "Hat"));
    EXPECT_TRUE(world.log().contains("no material slot 2 (it has 2)"));
    EXPECT_EQ(a.materials.size(), 2u);
}

TEST_F(SharedMaterials, RendererWithoutMaterialsGetsItsFirstSlotFromSetMaterial) {
    auto& r = authored<MeshRenderer>("Crate", [](MeshRenderer&) {});
    EXPECT_EQ(r.material(), nullptr);
    // With no slots, setting a material creates the first one. The undeclared name still gets a
    // usable asset, and the log mentions it.
    r.setMaterial("Wood");
    ASSERT_NE(r.material(), nullptr);
    EXPECT_EQ(r.material()->name(), "Wood");
    EXPECT_TRUE(world.log().contains("material \"Wood\" was not declared"));
}

TEST_F(SharedMaterials, EmptyMaterialReferenceReadsAsMissing) {
    MaterialRef none;
    EXPECT_EQ(none.get(world), nullptr);
    // get() reports an empty reference as null, while in() throws, for callers that cannot go on
    // without the material.
    EXPECT_THROW((void)none.in(world).name(), MissingReference);
}

TEST_F(SharedMaterials, RendererIsVisibleWhileActiveAndEnabled) {
    auto& r = authored<MeshRenderer>("Lamp", [](MeshRenderer&) {});
    EXPECT_TRUE(r.isVisible());
    // Disabling the component and deactivating its object are tried separately, as either one is
    // enough to hide the renderer.
    r.setEnabled(false);
    EXPECT_FALSE(r.isVisible());
    r.setEnabled(true);
    r.gameObject().setActive(false);
    EXPECT_FALSE(r.isVisible());
}

struct PrimitiveCase {
    const char* mesh;
    MeshPrimitive primitive;
};

TEST_F(SharedMaterials, MeshNamesMapToPrimitives) {
    // "Cube" is a second name for the box, and upper or lower case does not matter, as "CAPSULE"
    // shows. Other names, including the empty one, count as custom meshes.
    const std::vector<PrimitiveCase> table = {
        {"box", MeshPrimitive::Box},       {"Cube", MeshPrimitive::Box},         {"sphere", MeshPrimitive::Sphere},
        {"CAPSULE", MeshPrimitive::Capsule}, {"cylinder", MeshPrimitive::Cylinder}, {"plane", MeshPrimitive::Plane},
        {"quad", MeshPrimitive::Quad},     {"car_body", MeshPrimitive::Custom},  {"", MeshPrimitive::Custom}};
    for (const auto& c : table) EXPECT_EQ(meshPrimitive(c.mesh), c.primitive) << c.mesh;
}

TEST_F(SharedMaterials, RendererIsReadFromTheScene) {
    auto& o = world.createObject("Sofa");
    o.setActive(false);
    auto& r = o.addComponent<MeshRenderer>();
    // The null stays in the list as an empty slot, so slot numbers match the authored order. A
    // number in place of a name is an error.
    readFields(r, Json::parse(R"({"mesh": "car_body", "materials": ["Leather", null]})"));
    EXPECT_EQ(r.primitive(), MeshPrimitive::Custom);
    ASSERT_EQ(r.materials.size(), 2u);
    EXPECT_EQ(r.materials[0].name, "Leather");
    EXPECT_TRUE(r.materials[1].empty());
    EXPECT_THROW(readFields(r, Json::parse(R"({"materials": [3]})")), FieldError);
}

// ---- the sky ----

TEST_F(SharedMaterials, SkyIsSetByGameCodeAndEachSceneLoadPutsBackTheScenesOwnSky) {
    ASSERT_TRUE(world.loadSceneNow("School"));
    EXPECT_EQ(skybox(world).name, "Day");
    setSkybox(world, "Night");
    EXPECT_EQ(skybox(world).name, "Night");
    // "Night" was set by code and "Day" came from the previous scene; neither may carry over into
    // a scene without a sky.
    ASSERT_TRUE(world.loadSceneNow("Home"));
    EXPECT_TRUE(skybox(world).empty()) << "Home has no sky of its own";
    ASSERT_TRUE(world.loadSceneNow("School"));
    EXPECT_EQ(skybox(world).name, "Day");
}

TEST_F(SharedMaterials, SkyOfAWorldWithoutRenderSettingsIsRefusedWithAClearError) {
    // This world skips the fixture's install calls. Setting the sky there logs an error and
    // reading it gives an empty name; neither throws.
    World bare;
    setSkybox(bare, "Night");
    EXPECT_TRUE(skybox(bare).empty());
    EXPECT_TRUE(bare.log().contains("the world has no render settings"));
    EXPECT_FALSE(world.log().contains("the world has no render settings")) << "the line is the bare world's";
}

}  // namespace
