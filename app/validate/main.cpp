// mg-validate: reports every problem of the scene files and exits with 1 when there is any. It knows every
// class of the engine and the game, so a misspelt component or field in the content is caught, and it reads the
// content's asset catalogue, so a material, sound clip or sprite that nothing declares is caught too.
#include "app/runner/game_session.h"
#include "platform/all/content_assets.h"
#include "platform/scene/validate.h"

#include <fstream>
#include <memory>

int main(int argc, char** argv) {
    auto makeCheck = [](const std::filesystem::path& content, std::vector<mg::SceneProblem>& problems) -> mg::DocumentCheck {
        const std::filesystem::path file = mg::assetCatalogueFile(content);
        auto catalogue = std::make_shared<mg::AssetCatalogue>(mg::loadAssetCatalogue(file));
        for (const std::string& e : catalogue->errors) problems.push_back({file.string(), 0, 0, "", e});
        // The prefabs, component presets and level files the scenes are built from are checked once each.
        for (const char* folder : {"prefabs", "presets", "levels"})
            for (const std::filesystem::path& part : mg::sceneFilesIn(content / folder)) {
                std::ifstream in(part);
                const mg::Json doc = mg::Json::parse(in, nullptr, false);
                if (doc.is_discarded()) continue;  // the scene checks report a broken file
                for (mg::SceneProblem& p : mg::undeclaredAssets(doc, part.string(), *catalogue)) problems.push_back(std::move(p));
            }
        return [catalogue](const mg::Json& document, const std::string& scene) { return mg::undeclaredAssets(document, scene, *catalogue); };
    };
    return mg::runValidate(argc, argv, [] { mg::registerEverything(); }, makeCheck);
}
