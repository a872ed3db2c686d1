// The content's asset catalogue: what it declares reaches a world's tables (and only that world's), each bad
// entry is named and the good ones still hold, and a scene's undeclared materials, clips and sprites are found
// where they are.
#include "platform/all/content_assets.h"
#include "platform/all/platform_types.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/ui/sprite_styles.h"
#include "tests/support/scratch_directory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace mg {
namespace {

using ::testing::HasSubstr;

class Catalogue : public ::testing::Test {
protected:
    void SetUp() override {
    }
    // Reads the catalogue and declares it to `world`.
    AssetCatalogue load(const std::string& text) {
        // The stream is a temporary, so it is closed and its text written out at the end of this
        // statement. A named stream still open at the next line could leave the reader with an
        // incomplete file.
        std::ofstream(file) << text;
        AssetCatalogue c = loadAssetCatalogue(file);
        declareAssets(world, c);
        return c;
    }
    Materials& materials() { return materialsOf(world); }
    AudioClips& clips() { return audioClipsOf(world); }
    SpriteStyles& sprites() { return spriteStylesOf(world); }
    test_support::ScratchDirectory scratch{"assets"};
    // Built from scratch, so it must be declared after it: members are initialised in the order of
    // their declaration.
    std::filesystem::path file = scratch.file("assets.json");
    World world;
};

TEST_F(Catalogue, DeclaresMaterialsClipsAndSpritesToTheWorld) {
    const AssetCatalogue c = load(R"({"materials": {"Door": "#7a4a2a", "Glass": [0.5, 0.7, 1, 0.4]},
        "clips": {"door": 1.25},
        "sprites": {"level_02_icon": {"shape": "tile", "label": "2"}, "star": {"shape": "star", "tint": "#f5c518"}}})");
    // The message after << is evaluated only when the check fails, that is when there is at least
    // one error, so front() is not called on an empty list.
    EXPECT_TRUE(c.errors.empty()) << c.errors.front();
    ASSERT_NE(materials().find("Door"), nullptr);
    // Materials may be given as a hex string or as an array of numbers from 0 to 1. Here 0x7a is
    // 122, and 122 / 255 is about 0.478; the glass below takes its alpha from the fourth number of
    // its array.
    EXPECT_NEAR(materials().find("Door")->color.r, 0x7a / 255.0f, 1e-3);
    EXPECT_FLOAT_EQ(materials().find("Glass")->color.a, 0.4f);
    EXPECT_EQ(clips().declaredLength("door"), 1.25f);
    const SpriteStyle* tile = sprites().find("level_02_icon");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->shape, SpriteShape::Tile);
    EXPECT_EQ(tile->label, "2");
    EXPECT_EQ(sprites().find("star")->shape, SpriteShape::Star);
    EXPECT_EQ(c.materials.size() + c.clips.size() + c.sprites.size(), 5u);
}

TEST_F(Catalogue, EachBadEntryIsNamedAndTheGoodOnesStillHold) {
    const AssetCatalogue c = load(R"({"materials": {"Wall": "beige", "Floor": "#b08a5a"},
        "clips": {"bang": 0, "hum": "long", "door": 1},
        "sprites": {"odd": {"shape": "hexagon"}, "button": {"shape": "button"}},
        "textures": {}})");
    // One error for each fault: a colour that is a word, a clip of length zero, a length that is
    // text, an unknown shape and an unknown table. The match ignores order, so the tables may be
    // read in any sequence.
    EXPECT_THAT(c.errors, ::testing::UnorderedElementsAre(HasSubstr("materials.Wall"), HasSubstr("clips.bang"), HasSubstr("clips.hum"),
                                                          HasSubstr("sprites.odd"), HasSubstr("unknown table \"textures\"")));
    EXPECT_NE(materials().find("Floor"), nullptr);
    // A rejected entry leaves no material behind under its name, not even one with a default
    // colour.
    EXPECT_EQ(materials().find("Wall"), nullptr);
    EXPECT_EQ(clips().declaredLength("door"), 1.0f);
    EXPECT_TRUE(sprites().contains("button"));
}

TEST_F(Catalogue, AnotherWorldOfTheProcessKnowsNoneOfItAndKeepsItsOwn) {
    load(R"({"materials": {"Door": "#7a4a2a"}, "clips": {"door": 1.25}, "sprites": {"star": {"shape": "star"}}})");
    World other;
    // The same name with another colour is defined on purpose: if the two worlds shared a table,
    // this would overwrite the first world's brown door.
    materialsOf(other).define("Door", Color{0, 0, 1, 1});
    EXPECT_FLOAT_EQ(materialsOf(other).find("Door")->color.b, 1.0f);
    EXPECT_NEAR(materials().find("Door")->color.r, 0x7a / 255.0f, 1e-3) << "the first world keeps its own door";
    EXPECT_EQ(audioClipsOf(other).declaredLength("door"), std::nullopt);
    // Asked through spriteStylesIn(), which can answer null for a world that was never given
    // sprites; spriteStylesOf() returns a reference and could not show this.
    EXPECT_EQ(spriteStylesIn(other), nullptr);
    EXPECT_TRUE(sprites().contains("star"));
}

TEST_F(Catalogue, AMissingOrBrokenFileIsAnErrorNotAnEmptyCatalogue) {
    EXPECT_THAT(loadAssetCatalogue(file.string() + ".none").errors, ::testing::ElementsAre(HasSubstr("cannot read")));
    // The text breaks off in the middle of an object. load() still declares the resulting
    // catalogue to the world, so a failed read must leave something that can be declared.
    EXPECT_THAT(load("{\"materials\": ").errors, ::testing::ElementsAre(HasSubstr("not a JSON object")));
}

// A clip that carries its own length needs no declaration ("hum" below).
TEST_F(Catalogue, UndeclaredNamesOfAScenesMaterialsClipsAndSpritesAreFoundWhereTheyAre) {
    const AssetCatalogue c = load(R"({"materials": {"Ground": "#6f8f4a"}, "clips": {"door": 1}, "sprites": {"button": {"shape": "button"}}})");
    const Json scene = Json::parse(R"({"scene": "T", "objects": [
        {"name": "Floor", "components": [{"type": "MeshRenderer", "fields": {"mesh": "cube", "materials": ["Ground", "Tiles"]}},
                                         {"type": "AudioSource", "fields": {"clip": "creak"}}],
         "children": [{"name": "Icon", "components": [{"type": "Image", "fields": {"sprite": "lock"}}]},
                      {"name": "Ok", "components": [{"type": "Image", "fields": {"sprite": "button"}},
                                                    {"type": "AudioSource", "fields": {"clip": "door"}},
                                                    {"type": "AudioSource", "fields": {"clip": {"name": "hum", "length": 2}}}]}]}]})");
    const auto problems = undeclaredAssets(scene, "T.json", c);
    // Of the seven names used, three are undeclared: Tiles, creak and lock. The results come in
    // the order of the tree, an object's own components before its children.
    ASSERT_EQ(problems.size(), 3u);
    // The path counts positions in the scene, not problems: "Ground" at index 0 is declared, so
    // the first fault is at materials[1].
    EXPECT_EQ(problems[0].path, "objects[0].components[0].fields.materials[1]");
    EXPECT_THAT(problems[0].message, HasSubstr("material \"Tiles\""));
    EXPECT_EQ(problems[1].path, "objects[0].components[1].fields.clip");
    EXPECT_THAT(problems[1].message, HasSubstr("sound clip \"creak\""));
    EXPECT_EQ(problems[2].path, "objects[0].children[0].components[0].fields.sprite");
    EXPECT_THAT(problems[2].message, HasSubstr("sprite \"lock\""));
}

TEST_F(Catalogue, APrefabsTreeIsCheckedToo) {
    const AssetCatalogue c = load(R"({"materials": {"Ground": "#6f8f4a"}})");
    // A prefab holds a single tree under "root" where a scene has a list under "objects", so the
    // reported path starts with root instead of objects[0].
    const Json prefab = Json::parse(R"({"root": {"name": "Kit", "children": [
        {"name": "Wall", "components": [{"type": "MeshRenderer", "fields": {"materials": ["Plaster"]}}]}]}})");
    const auto problems = undeclaredAssets(prefab, "kit.json", c);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].path, "root.children[0].components[0].fields.materials[0]");
    EXPECT_THAT(problems[0].message, HasSubstr("material \"Plaster\""));
}

}  // namespace
}  // namespace mg
