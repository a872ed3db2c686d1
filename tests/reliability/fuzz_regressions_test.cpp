// Every input the fuzzers once crashed on (fuzz/regressions/<target>/) and every seed (fuzz/seeds/) is fed to the
// game's own readers in the normal and the sanitizer builds: the scene loader with every registered class, the
// play-through script parser, and the settings decoding both from bytes and from a file on disk. Each must give
// a result or a clear refusal, never a crash. New files in those folders are picked up without a rebuild.
#include "app/runner/game_session.h"
#include "app/runner/play_script.h"
#include "platform/all/platform_types.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/scene_document.h"
#include "platform/store/settings_image.h"
#include "platform/store/settings_store.h"
#include "reliability_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace mg {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputsOf(const std::string& regressions, const std::string& seeds) {
    std::vector<fs::path> out;
    for (const fs::path& dir : {fs::path(MG_SOURCE_DIR) / "fuzz" / "regressions" / regressions, fs::path(MG_SOURCE_DIR) / "fuzz" / "seeds" / seeds})
        if (fs::exists(dir))
            for (const auto& e : fs::directory_iterator(dir))
                if (e.is_regular_file() && e.path().filename().string()[0] != '.') out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(FuzzRegressions, SceneFilesLoadOrAreRefusedWithAPlace) {
    const auto inputs = inputsOf("scene_file_fuzz", "scene");
    ASSERT_FALSE(inputs.empty());
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.string());
        const std::string text = reliability::readText(input);
        auto doc = SceneDocument::parse(input.string(), "Fuzz", text);
        for (const bool allowUnknown : {false, true}) {
            World world;
            world.log().setEcho(false, false);
            installPlatformSystems(world);
            SceneBuildOptions options;
            options.allowUnknownClasses = allowUnknown;
            SceneBuild built = buildScene(world, *doc, options);
            if (!doc->json()) {
                EXPECT_FALSE(built.ok()) << "a text that is not JSON was taken as a scene";
            }
            for (const SceneProblem& p : built.problems) EXPECT_FALSE(p.message.empty());
            for (GameObject* root : built.roots) world.activateStaged(*root);
            world.stepFrames(3, 1.0f / 60);
        }
    }
}

TEST(FuzzRegressions, PlayScriptsParseIntoStepsOrErrorsNamingALine) {
    const auto inputs = inputsOf("play_script_fuzz", "script");
    ASSERT_FALSE(inputs.empty());
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.string());
        auto result = parsePlayScript(reliability::readText(input), "fuzz.play");
        EXPECT_NE(result.script.has_value(), !result.errors.empty()) << "steps and errors at once, or neither";
        for (const std::string& e : result.errors) EXPECT_EQ(e.rfind("fuzz.play:", 0), 0u) << e;
    }
}

// The bytes decoded in memory and the same bytes opened as the player's file agree: both load the same values, or
// both refuse. A refused file keeps every byte.
TEST(FuzzRegressions, SettingsImagesDecodeAsTheirFileOpens) {
    const auto inputs = inputsOf("settings_image_fuzz", "settings");
    ASSERT_FALSE(inputs.empty());
    reliability::ScratchDirectory dir("settings-image");
    int n = 0;
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.string());
        const std::string bytes = reliability::readText(input);
        const SettingsLoadResult image = loadSettingsImage(bytes);
        const fs::path file = dir.path() / ("case" + std::to_string(n++) + ".db");
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        StoreOpenResult opened = SettingsStore::open(file);
        ASSERT_EQ(image.values.has_value(), opened.store != nullptr) << image.error << " / " << opened.error;
        if (!opened.store) {
            EXPECT_FALSE(image.error.empty());
            EXPECT_EQ(reliability::readText(file), bytes) << "a refused file was changed";
            continue;
        }
        for (const auto& [key, value] : *image.values) {
            EXPECT_TRUE(opened.store->hasKey(key)) << key;
            if (const int* i = std::get_if<int>(&value)) {
                EXPECT_EQ(opened.store->getInt(key), *i) << key;
            } else if (const std::string* s = std::get_if<std::string>(&value)) {
                EXPECT_EQ(opened.store->getString(key), *s) << key;
            }
        }
    }
}

}  // namespace
}  // namespace mg
