// Cost of loading a scene of 1,000 / 10,000 / 50,000 objects (the argument; 10,000 where there is none) against the simplest thing that does a comparable job.
//   cold load:     parse the JSON text + check and build staged objects, components and fields (references in a
//                  second pass)
//   cached load:   the same build from an already parsed document (a level restarted)
//   code build:    the same objects, components and field values made by code, staged like a build's: what the
//                  world itself costs; the goal for a cached load is at most 5x this
//   world reload:  World::loadSceneNow of the active scene again: old scene destroyed, new one built and
//                  activated (created / enable hooks run)
//   parse only:    mg::Json::parse of the same text (nlohmann's own parser into the engine's JSON value, whose
//                  objects are sorted arrays, the value the loader builds): the goal for a cold load is at most
//                  1.3x this
//   parse only, tree objects: nlohmann::json::parse (objects as std::map), for comparison with the library's default
//   baseline:      mg::Json::parse of the same text + plain structs built by hand, ids resolved through a
//                  hash map in a second pass
// Every build is checked outside the timing (checkBuilt): all objects there, with their components and values.
//   first problem: placing the first problem of a 10,000-object file (the position index is built then)
//   world hash:    worldHash over the loaded scene
#include "bench/bench_main.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/scene_providers.h"
#include "platform/scene/world_hash.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kChildrenPerRoot = 9;  // each root and its 9 children: 10 objects
constexpr int kDefaultObjects = 10'000;

class BenchMover : public mg::Component {
public:
    float speed = 1;
    int laps = 0;
    std::string label;
    mg::Vec3 offset{0, 0, 0};
    mg::ObjectRef target;
    static void reflect(mg::ClassBuilder<BenchMover>& c) {
        c.field("speed", &BenchMover::speed)
            .field("laps", &BenchMover::laps)
            .field("label", &BenchMover::label)
            .field("offset", &BenchMover::offset)
            .field("target", &BenchMover::target);
    }
};

class BenchMarker : public mg::Component {};

void registerBenchTypes() {
    mg::Registry::global().registerModule("scene bench", [](mg::Registry& r) {
        MG_REGISTER(r, BenchMover);
        MG_REGISTER(r, BenchMarker);
    });
}

std::string objectJson(int id, int parentId, const std::string& children) {
    const std::string n = std::to_string(id);
    std::string o = R"({"id": "o)" + n + R"(", "name": "Object)" + n + R"(", "tag": "Untagged", "layer": 0, "active": true,
  "position": [)" + std::to_string(id % 17) + R"(, 0.5, -2.25], "rotation": [0, )" + std::to_string(id % 360) +
                    R"(, 0], "scale": [1, 1, 1],
  "components": [{"type": "BenchMover", "id": "m)" + n + R"(", "fields": {"speed": 2.5, "laps": )" + std::to_string(id % 5) +
                    R"(, "label": "mover )" + n + R"(", "offset": [0, 1, 0], "target": {"ref": "o)" +
                    std::to_string(parentId) + R"("}}}, {"type": "BenchMarker", "enabled": false}])";
    if (!children.empty()) o += R"(, "children": [)" + children + "]";
    return o + "}";
}

const std::string& sceneText(int objectCount = kDefaultObjects) {
    static std::unordered_map<int, std::string> texts;
    auto [it, fresh] = texts.try_emplace(objectCount);
    if (!fresh) return it->second;
    std::string objects;
    int next = 0;
    for (int r = 0; r < objectCount / (1 + kChildrenPerRoot); ++r) {
        const int rootId = next++;
        std::string children;
        for (int c = 0; c < kChildrenPerRoot; ++c) {
            if (c) children += ",\n";
            children += objectJson(next++, rootId, "");
        }
        if (r) objects += ",\n";
        objects += objectJson(rootId, rootId, children);
    }
    it->second = R"({"scene": "Big", "objects": [)" + objects + "]}";
    return it->second;
}

// The object counts of the growth rows.
void objectCounts(benchmark::internal::Benchmark* b) { b->Arg(1'000)->Arg(10'000)->Arg(50'000)->ArgName("objects"); }

// ---------------------------------------------------------------- the baseline: plain structs by hand

struct PlainComponent {
    std::string type;
    std::string id;
    bool enabled = true;
    float speed = 1;
    int laps = 0;
    std::string label;
    mg::Vec3 offset{0, 0, 0};
    std::string targetId;
    const struct PlainObject* target = nullptr;
};

struct PlainObject {
    std::string id;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    mg::Vec3 position{0, 0, 0};
    mg::Quat rotation = glm::identity<mg::Quat>();
    mg::Vec3 scale{1, 1, 1};
    std::vector<PlainComponent> components;
    std::vector<PlainObject> children;
};

mg::Vec3 vec3(const mg::Json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }

PlainObject plainObject(const mg::Json& j) {
    PlainObject o;
    o.id = j.value("id", "");
    o.name = j.at("name").get<std::string>();
    o.tag = j.value("tag", "Untagged");
    o.layer = j.value("layer", 0);
    o.active = j.value("active", true);
    if (auto it = j.find("position"); it != j.end()) o.position = vec3(*it);
    if (auto it = j.find("rotation"); it != j.end()) o.rotation = mg::quatFromEuler(vec3(*it));
    if (auto it = j.find("scale"); it != j.end()) o.scale = vec3(*it);
    if (auto it = j.find("components"); it != j.end())
        for (const auto& c : *it) {
            PlainComponent pc;
            pc.type = c.at("type").get<std::string>();
            pc.id = c.value("id", "");
            pc.enabled = c.value("enabled", true);
            if (auto f = c.find("fields"); f != c.end()) {
                pc.speed = f->value("speed", 1.0f);
                pc.laps = f->value("laps", 0);
                pc.label = f->value("label", "");
                if (auto off = f->find("offset"); off != f->end()) pc.offset = vec3(*off);
                if (auto t = f->find("target"); t != f->end() && t->is_object()) pc.targetId = t->at("ref").get<std::string>();
            }
            o.components.push_back(std::move(pc));
        }
    if (auto it = j.find("children"); it != j.end())
        for (const auto& c : *it) o.children.push_back(plainObject(c));
    return o;
}

void indexIds(const PlainObject& o, std::unordered_map<std::string, const PlainObject*>& ids) {
    if (!o.id.empty()) ids.emplace(o.id, &o);
    for (const auto& c : o.children) indexIds(c, ids);
}

void resolve(PlainObject& o, const std::unordered_map<std::string, const PlainObject*>& ids) {
    for (auto& c : o.components)
        if (!c.targetId.empty())
            if (auto it = ids.find(c.targetId); it != ids.end()) c.target = it->second;
    for (auto& c : o.children) resolve(c, ids);
}

void BM_BaselineParseToPlainStructs(benchmark::State& state) {
    const std::string& text = sceneText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const mg::Json j = mg::Json::parse(text);
        std::vector<PlainObject> roots;
        for (const auto& o : j.at("objects")) roots.push_back(plainObject(o));
        std::unordered_map<std::string, const PlainObject*> ids;
        for (const auto& r : roots) indexIds(r, ids);
        for (auto& r : roots) resolve(r, ids);
        benchmark::DoNotOptimize(roots.data());
    }
}
BENCHMARK(BM_BaselineParseToPlainStructs)->Apply(objectCounts)->Unit(benchmark::kMillisecond);

void BM_BaselineParseOnly(benchmark::State& state) {
    const std::string& text = sceneText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const mg::Json j = mg::Json::parse(text);
        benchmark::DoNotOptimize(&j);
    }
}
BENCHMARK(BM_BaselineParseOnly)->Apply(objectCounts)->Unit(benchmark::kMillisecond);

void BM_BaselineParseOnlyTreeObjects(benchmark::State& state) {
    const std::string& text = sceneText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const nlohmann::json j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(&j);
    }
}
BENCHMARK(BM_BaselineParseOnlyTreeObjects)->Apply(objectCounts)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- the engine

void buildInto(benchmark::State& state, const mg::SceneDocument& doc, std::unique_ptr<mg::World>& world) {
    const mg::SceneBuild build = mg::buildScene(*world, doc);
    if (!build.ok()) state.SkipWithError(build.problems.front().text().c_str());
    benchmark::DoNotOptimize(build.roots.data());
}

// Outside the timing: the built objects are all there, each with its two components and the values the scene
// gives them, so that neither the engine's build nor the baseline's can have skipped any of the work.
bool builtAsWritten(const mg::GameObject& o, int& objects) {
    ++objects;
    if (o.components().size() != 2 || o.getComponent<BenchMover>() == nullptr) return false;
    const BenchMover& m = *o.getComponent<BenchMover>();
    if (m.speed != 2.5f || m.label.rfind("mover ", 0) != 0 || !m.target || o.components()[1]->enabled()) return false;
    for (const mg::GameObject* c : o.children())
        if (!builtAsWritten(*c, objects)) return false;
    return true;
}

void checkBuilt(benchmark::State& state, const std::vector<mg::GameObject*>& roots, int expected) {
    int objects = 0;
    for (const mg::GameObject* r : roots)
        if (!builtAsWritten(*r, objects)) return state.SkipWithError("an object was not built as the scene writes it");
    if (objects != expected) state.SkipWithError(("built " + std::to_string(objects) + " objects, not " + std::to_string(expected)).c_str());
}

void BM_SceneColdLoad(benchmark::State& state) {
    const std::string& text = sceneText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<mg::World>();
        std::string copy = text;
        state.ResumeTiming();
        const auto doc = mg::SceneDocument::parse("Big.json", "Big", std::move(copy));
        buildInto(state, *doc, world);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneColdLoad)->Apply(objectCounts)->Unit(benchmark::kMillisecond);

void BM_SceneCachedLoad(benchmark::State& state) {
    const auto doc = mg::SceneDocument::parse("Big.json", "Big", sceneText(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<mg::World>();
        state.ResumeTiming();
        const mg::SceneBuild build = mg::buildScene(*world, *doc);
        benchmark::DoNotOptimize(build.roots.data());
        state.PauseTiming();
        if (!build.ok()) state.SkipWithError(build.problems.front().text().c_str());
        checkBuilt(state, build.roots, static_cast<int>(state.range(0)));
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneCachedLoad)->Apply(objectCounts)->Unit(benchmark::kMillisecond);

// The same objects, components and field values made by code: what the world itself costs.
void BM_CodeBuildSameObjects(benchmark::State& state) {
    const mg::ClassInfo& mover = *mg::Registry::global().find("BenchMover");
    const mg::ClassInfo& marker = *mg::Registry::global().find("BenchMarker");
    auto make = [&](mg::World& w, int id, mg::GameObject* parent, mg::GameObject* target) -> mg::GameObject& {
        const std::string n = std::to_string(id);
        mg::GameObject& o = parent ? w.createObject("Object" + n, parent) : w.createStagedRoot("Object" + n);
        o.setTag("Untagged");
        o.setLocalPose(mg::Pose{mg::Vec3(static_cast<float>(id % 17), 0.5f, -2.25f),
                                mg::quatFromEuler(mg::Vec3(0, static_cast<float>(id % 360), 0)), mg::Vec3(1, 1, 1)});
        auto& m = static_cast<BenchMover&>(o.addComponent(mover));
        m.speed = 2.5f;
        m.laps = id % 5;
        m.label = "mover " + n;
        m.offset = mg::Vec3(0, 1, 0);
        m.target.reset(target ? target : &o);
        o.addComponent(marker).setEnabled(false);
        return o;
    };
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<mg::World>();
        state.ResumeTiming();
        int next = 0;
        std::vector<mg::GameObject*> roots;
        for (int r = 0; r < state.range(0) / (1 + kChildrenPerRoot); ++r) {
            mg::GameObject& root = make(*world, next++, nullptr, nullptr);
            for (int c = 0; c < kChildrenPerRoot; ++c) make(*world, next++, &root, &root);
            roots.push_back(&root);
        }
        benchmark::DoNotOptimize(roots.data());
        state.PauseTiming();
        checkBuilt(state, roots, static_cast<int>(state.range(0)));
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CodeBuildSameObjects)->Apply(objectCounts)->Unit(benchmark::kMillisecond);

void BM_SceneWorldReload(benchmark::State& state) {
    auto scenes = std::make_shared<mg::InMemorySceneProvider>();
    scenes->add("Big", sceneText());
    mg::World world;
    world.setSceneProvider(scenes);
    if (!world.loadSceneNow("Big")) state.SkipWithError("scene did not load");
    for (auto _ : state) {
        if (!world.loadSceneNow("Big")) state.SkipWithError("scene did not load");
    }
}
BENCHMARK(BM_SceneWorldReload)->Unit(benchmark::kMillisecond);

void BM_SceneFirstProblemPlacement(benchmark::State& state) {
    std::string text = sceneText();
    text.replace(text.rfind("\"speed\""), 7, "\"sped\"");  // one unknown field, in the last object
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<mg::World>();
        const auto doc = mg::SceneDocument::parse("Big.json", "Big", text);
        state.ResumeTiming();
        const mg::SceneBuild build = mg::buildScene(*world, *doc);
        if (build.problems.size() != 1) state.SkipWithError("expected one problem");
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneFirstProblemPlacement)->Unit(benchmark::kMillisecond);

void BM_WorldHash(benchmark::State& state) {
    auto scenes = std::make_shared<mg::InMemorySceneProvider>();
    scenes->add("Big", sceneText());
    mg::World world;
    world.setSceneProvider(scenes);
    if (!world.loadSceneNow("Big")) state.SkipWithError("scene did not load");
    for (auto _ : state) benchmark::DoNotOptimize(mg::worldHash(world));
}
BENCHMARK(BM_WorldHash)->Unit(benchmark::kMillisecond);

}  // namespace

// Every class is registered before the first World, as in the game.
int main(int argc, char** argv) {
    registerBenchTypes();
    return mg::bench::runWithRegistryFrozen(argc, argv);
}
