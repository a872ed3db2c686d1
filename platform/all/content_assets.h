#pragma once
// The content's asset catalogue (content/assets.json): every material with its colour, every sound clip with
// its length and every sprite with the recipe it is drawn from. Reading it gives the declarations; declaring them
// to a world fills that world's tables (Materials, AudioClips, SpriteStyles); checking a scene reports every name
// it uses that the catalogue does not declare.
//
//   {"materials": {"Ground": "#5f7f45", ...},
//    "clips": {"click": 0.15, ...},
//    "sprites": {"button": {"shape": "button"}, "level_01_icon": {"shape": "tile", "label": "1"}, ...}}
#include "platform/scene/field_json.h"
#include "platform/scene/scene_problem.h"
#include "platform/ui/sprite_styles.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace mg {

class World;

struct AssetCatalogue {
    std::set<std::string, std::less<>> materials, clips, sprites;  // every name declared
    std::map<std::string, Color, std::less<>> materialColours;
    std::map<std::string, float, std::less<>> clipLengths;  // seconds
    std::map<std::string, SpriteStyle, std::less<>> spriteStyles;
    std::vector<std::string> errors;  // problems of the catalogue file itself; what was fine is still declared
};

// <content>/assets.json
std::filesystem::path assetCatalogueFile(const std::filesystem::path& contentDirectory);

// Reads the catalogue. A missing file is an error; so is each bad entry (the good ones are still read).
AssetCatalogue loadAssetCatalogue(const std::filesystem::path& file);

// Declares the catalogue's materials, clip lengths and sprite looks to `world`; they last across its scene loads.
void declareAssets(World& world, const AssetCatalogue& catalogue);

// Every material, clip and sprite a scene, prefab or level document uses that `catalogue` does not declare, one
// problem each.
std::vector<SceneProblem> undeclaredAssets(const Json& document, const std::string& file, const AssetCatalogue& catalogue);

}  // namespace mg
