#pragma once
// The content's asset catalogue (content/assets.json): every material with its colour, every sound clip with
// its length and every sprite with the recipe it is drawn from. Loading it declares them to the engine's shared
// tables (Materials, AudioClips, SpriteStyles); checking a scene reports every name it uses that the catalogue
// does not declare.
//
//   {"materials": {"Ground": "#5f7f45", ...},
//    "clips": {"click": 0.15, ...},
//    "sprites": {"button": {"shape": "button"}, "level_01_icon": {"shape": "tile", "label": "1"}, ...}}
#include "platform/core/field_codec.h"
#include "platform/scene/scene_problem.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace mg {

struct AssetCatalogue {
    std::set<std::string, std::less<>> materials, clips, sprites;
    std::vector<std::string> errors;  // problems of the catalogue file itself; what was fine is still declared
};

// <content>/assets.json
std::filesystem::path assetCatalogueFile(const std::filesystem::path& contentDirectory);

// Reads the catalogue and declares what it holds. A missing file is an error; so is each bad entry.
AssetCatalogue loadAssetCatalogue(const std::filesystem::path& file);

// The fields whose strings name sprites, as "Class.field" (Image.sprite, and whatever the game adds).
std::set<std::string, std::less<>>& spriteFields();

// Every material, clip and sprite a scene, prefab or level document uses that `catalogue` does not declare, one
// problem each.
std::vector<SceneProblem> undeclaredAssets(const Json& document, const std::string& file, const AssetCatalogue& catalogue);

}  // namespace mg
