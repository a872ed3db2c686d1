/*
 * Turns the JSON asset catalogue into tables of declared names, copies those tables into a world
 * and compares scene documents with them. Loading collects errors as text and carries on, so one
 * bad entry costs only itself. The scene comparison relies on the registry: a field's registered
 * type decides which of the three name sets its value is looked up in. Loading has to come first,
 * since both declaring and checking read the catalogue it returns.
 */
#include "platform/all/content_assets.h"

#include "platform/audio/audio_clip.h"
#include "platform/core/registry.h"
#include "platform/render/material.h"
#include "platform/scene/json_path.h"
#include "platform/ui/sprite_styles.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace mg {
namespace {

std::optional<Color> colourOf(const Json& j) {
    // readValue reports a bad colour by throwing. Turning that into an empty result lets the
    // loaders word the error with the entry's own place and go on to the next entry.
    try {
        NoReferences ctx;
        Color c;
        readValue(j, c, ctx);
        return c;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void loadMaterials(const Json& table, AssetCatalogue& out) {
    for (auto it = table.begin(); it != table.end(); ++it) {
        const auto colour = colourOf(it.value());
        if (!colour) {
            out.errors.push_back(fmt::format("materials.{}: a colour is \"#rrggbb\" or [r, g, b, a]", it.key()));
            continue;
        }
        // The name goes into the set as well as the map: the map feeds declareAssets, the set
        // answers undeclaredAssets. An entry in one but not the other would be declared and still
        // reported, or the reverse.
        out.materialColours[it.key()] = *colour;
        out.materials.insert(it.key());
    }
}

void loadClips(const Json& table, AssetCatalogue& out) {
    for (auto it = table.begin(); it != table.end(); ++it) {
        // Anything but a number becomes 0 and fails the test below. Writing that test as !(seconds
        // > 0) also turns away NaN, and isfinite turns away infinity.
        const float seconds = it.value().is_number() ? it.value().get<float>() : 0.0f;
        if (!(seconds > 0) || !std::isfinite(seconds)) {
            out.errors.push_back(fmt::format("clips.{}: a clip's length is a number of seconds above 0", it.key()));
            continue;
        }
        out.clipLengths[it.key()] = seconds;
        out.clips.insert(it.key());
    }
}

void loadSprites(const Json& table, AssetCatalogue& out) {
    for (auto it = table.begin(); it != table.end(); ++it) {
        const Json& s = it.value();
        // A missing shape, a shape that is not a string and an unknown shape name all end as
        // nullopt, so one message covers the three cases.
        const auto shape = s.is_object() && s.contains("shape") && s["shape"].is_string()
                               ? spriteShapeNamed(s["shape"].get<std::string>())
                               : std::nullopt;
        if (!shape) {
            out.errors.push_back(fmt::format("sprites.{}: needs a \"shape\" (panel, button, star, lock, tile, stick, pause, "
                                             "play, portrait, bar, backdrop)",
                                             it.key()));
            continue;
        }
        SpriteStyle style;
        style.shape = *shape;
        // The tint is optional, but a bad one drops the whole sprite, because the style is stored
        // only after this step.
        if (s.contains("tint")) {
            const auto tint = colourOf(s["tint"]);
            if (!tint) {
                out.errors.push_back(fmt::format("sprites.{}.tint: a colour is \"#rrggbb\" or [r, g, b, a]", it.key()));
                continue;
            }
            style.tint = *tint;
        }
        if (s.contains("label") && s["label"].is_string()) style.label = s["label"].get<std::string>();
        out.spriteStyles[it.key()] = std::move(style);
        out.sprites.insert(it.key());
    }
}

// The field as the registry knows it for `className` (its own and inherited fields), null when unknown.
const FieldInfo* fieldOf(const std::string& className, const std::string& field) {
    const ClassInfo* c = Registry::global().find(className);
    return c ? c->field(field) : nullptr;
}

// Names inside a field value: a string, an object with "name", or a list of them.
void namesIn(const Json& value, std::vector<std::pair<std::string, std::string>>& out, const std::string& path) {
    if (value.is_string()) {
        if (!value.get<std::string>().empty()) out.emplace_back(value.get<std::string>(), path);
    } else if (value.is_object() && value.contains("name") && value["name"].is_string()) {
        // A clip that carries its own length needs no declaration.
        if (value.contains("length") && value["length"].is_number() && value["length"].get<double>() > 0) return;
        out.emplace_back(value["name"].get<std::string>(), path);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            std::string p = path;
            appendJsonIndex(p, i);
            namesIn(value[i], out, p);
        }
    }
}

// Walks a document and adds a problem for names missing from the catalogue. It holds references
// only, so the file name, catalogue and problem list must outlive it.
struct Checker {
    const std::string& file;
    const AssetCatalogue& catalogue;
    std::vector<SceneProblem>& problems;

    void field(const std::string& type, const std::string& name, const Json& value, const std::string& path) {
        const FieldInfo* info = fieldOf(type, name);
        // Without a registered type there is no telling whether the value names an asset, so an
        // unknown class or field is left alone here.
        if (!info) return;
        const std::string& kind = info->typeName;
        const std::set<std::string, std::less<>>* known = nullptr;
        const char* what = "";
        if (kind == "material" || kind == "list of material") {
            known = &catalogue.materials;
            what = "material";
        } else if (kind == "audio clip" || kind == "list of audio clip") {
            known = &catalogue.clips;
            what = "sound clip";
        } else if (info->namesSprite) {
            known = &catalogue.sprites;
            what = "sprite";
        }
        if (!known) return;
        std::vector<std::pair<std::string, std::string>> names;
        namesIn(value, names, path);
        // One problem per use: a name used at two places is reported twice, with each place's own
        // path.
        for (const auto& [used, where] : names)
            if (!known->contains(used))
                problems.push_back({file, 0, 0, where, fmt::format("the {} \"{}\" is not declared in assets.json", what, used)});
    }

    void objects(const Json& list, const std::string& path) {
        if (!list.is_array()) return;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& o = list[i];
            if (!o.is_object()) continue;
            std::string at = path;
            appendJsonIndex(at, i);
            if (o.contains("components") && o["components"].is_array())
                for (std::size_t k = 0; k < o["components"].size(); ++k) {
                    const Json& c = o["components"][k];
                    if (!c.is_object() || !c.contains("fields") || !c["fields"].is_object()) continue;
                    std::string cpath = jsonKeyPath(at, "components");
                    appendJsonIndex(cpath, k);
                    cpath = jsonKeyPath(cpath, "fields");
                    const std::string type = c.value("type", "");
                    for (auto f = c["fields"].begin(); f != c["fields"].end(); ++f)
                        field(type, f.key(), f.value(), jsonKeyPath(cpath, f.key()));
                }
            if (o.contains("children")) objects(o["children"], jsonKeyPath(at, "children"));
        }
    }
};

}  // namespace

std::filesystem::path assetCatalogueFile(const std::filesystem::path& contentDirectory) { return contentDirectory / "assets.json"; }

AssetCatalogue loadAssetCatalogue(const std::filesystem::path& file) {
    AssetCatalogue out;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out.errors.push_back("cannot read the asset catalogue " + file.string());
        return out;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions switched off, a syntax error gives a discarded value, which the next test
    // turns into an error of the catalogue.
    const Json j = Json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        out.errors.push_back(file.string() + " is not a JSON object");
        return out;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& table = it.key();
        if (table != "materials" && table != "clips" && table != "sprites") {
            out.errors.push_back(fmt::format("{}: unknown table \"{}\" (it has materials, clips and sprites)", file.string(), table));
            continue;
        }
        if (!it.value().is_object()) {
            out.errors.push_back(fmt::format("{}: \"{}\" must be an object of names", file.string(), table));
            continue;
        }
        if (table == "materials") loadMaterials(it.value(), out);
        else if (table == "clips") loadClips(it.value(), out);
        else loadSprites(it.value(), out);
    }
    return out;
}

// Works from the maps only, so entries rejected while loading are not declared and `errors` has no
// effect here.
void declareAssets(World& world, const AssetCatalogue& catalogue) {
    Materials& materials = materialsOf(world);
    for (const auto& [name, colour] : catalogue.materialColours) materials.define(name, colour);
    AudioClips& clips = audioClipsOf(world);
    for (const auto& [name, seconds] : catalogue.clipLengths) clips.declare(name, seconds);
    SpriteStyles& sprites = spriteStylesOf(world);
    for (const auto& [name, style] : catalogue.spriteStyles) sprites.define(name, style);
}

std::vector<SceneProblem> undeclaredAssets(const Json& document, const std::string& file, const AssetCatalogue& catalogue) {
    std::vector<SceneProblem> problems;
    if (!document.is_object()) return problems;
    Checker checker{file, catalogue, problems};
    if (document.contains("objects")) checker.objects(document["objects"], "objects");
    // A prefab or level file holds one tree under "root".
    if (document.contains("root") && document["root"].is_object()) {
        // The walker expects a list, so the single tree is wrapped in a list of one. Its paths
        // then start with "root[0]", a place the file does not have.
        const Json one = Json::array({document["root"]});
        // Kept apart from `problems` so that the path rewrite below cannot touch what came from
        // "objects".
        std::vector<SceneProblem> found;
        Checker{file, catalogue, found}.objects(one, "root");
        for (SceneProblem& p : found) {
            // Cuts the 7 characters of "root[0]" and puts "root" back: "root[0]X" becomes "rootX".
            p.path = "root" + p.path.substr(std::string("root[0]").size());
            problems.push_back(std::move(p));
        }
    }
    return problems;
}

}  // namespace mg
