#pragma once
// Small component classes the scene tests author scenes with, and helpers shared by the tests.
#include "platform/core/world.h"
#include "platform/core/binding.h"
#include "platform/scene/scene_providers.h"
#include "platform/scene/world_hash.h"
#include "tests/support/text_place.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace mg::scene_test {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

enum class Gait { Walk = 0, Run = 1 };
MG_ENUM_NAMES(Gait, {"Walk", Gait::Walk}, {"Run", Gait::Run});

struct Waypoint {
    std::string name;
    float wait = 0;
    ObjectRef at;
    static const char* structName() { return "Waypoint"; }
    static void describe(StructBuilder<Waypoint>& s) {
        s.field("name", &Waypoint::name).field("wait", &Waypoint::wait).field("at", &Waypoint::at);
    }
};

class Vehicle : public Component {
public:
    float mass = 1;
    static void reflect(ClassBuilder<Vehicle>& c) { c.field("mass", &Vehicle::mass); }
};

class Car : public Vehicle {
public:
    int seats = 2;
    static void reflect(ClassBuilder<Car>& c) { c.inherits<Vehicle>().field("seats", &Car::seats); }
};

class Mover : public Component {
public:
    float speed = 1;
    int laps = 0;
    bool loop = false;
    std::string label;
    Vec3 offset{0, 0, 0};
    Quat turn = glm::identity<Quat>();
    Color tint;
    Gait gait = Gait::Walk;
    std::vector<int> stops;
    ObjectRef target;
    Ref<Mover> leader;
    Ref<Vehicle> ride;
    std::vector<Waypoint> route;

    static void reflect(ClassBuilder<Mover>& c) {
        c.field("speed", &Mover::speed)
            .field("laps", &Mover::laps)
            .field("loop", &Mover::loop)
            .field("label", &Mover::label)
            .field("offset", &Mover::offset)
            .field("turn", &Mover::turn)
            .field("tint", &Mover::tint)
            .field("gait", &Mover::gait)
            .field("stops", &Mover::stops)
            .field("target", &Mover::target)
            .field("leader", &Mover::leader)
            .field("ride", &Mover::ride)
            .field("route", &Mover::route);
    }
};

class Marker : public Component {};

// An abstract class: registered, but it cannot be added to an object.
class Shape : public Component {
public:
    virtual float area() const = 0;
};

class Spawner : public Component {
public:
    ObjectRef prefab;
    std::vector<ObjectRef> points;
    Ref<Marker> marker;
    static void reflect(ClassBuilder<Spawner>& c) {
        c.field("prefab", &Spawner::prefab).field("points", &Spawner::points).field("marker", &Spawner::marker);
    }
};

// Writes its lifecycle hooks into journal() as "label:hook".
class Hooks : public Component {
public:
    std::string label;
    void onCreated() override { journal().push_back(label + ":created"); }
    void start() override { journal().push_back(label + ":start"); }
    static void reflect(ClassBuilder<Hooks>& c) { c.field("label", &Hooks::label); }
};

class Counter : public Component {
public:
    int presses = 0;
    float added = 0;
    std::string said;
    void Press() { ++presses; }
    void Add(float amount) { added += amount; }
    void Say(std::string text) { said = std::move(text); }
    static void reflect(ClassBuilder<Counter>& c) {
        c.field("presses", &Counter::presses).op("Press", &Counter::Press).op("Add", &Counter::Add).op("Say", &Counter::Say);
    }
};

class Panel : public Component {
public:
    std::vector<PersistentCall> onClick;
    PersistentCall onClose;
    static void reflect(ClassBuilder<Panel>& c) { c.field("onClick", &Panel::onClick).field("onClose", &Panel::onClose); }
};

inline void registerSceneTestTypes() {
    Registry::global().registerModule("scene tests", [](Registry& r) {
        MG_REGISTER(r, Vehicle);
        MG_REGISTER(r, Car);
        MG_REGISTER(r, Mover);
        MG_REGISTER(r, Marker);
        MG_REGISTER(r, Shape);
        MG_REGISTER(r, Spawner);
        MG_REGISTER(r, Hooks);
        MG_REGISTER(r, Counter);
        MG_REGISTER(r, Panel);
    });
}

constexpr float kFrame = 1.0f / 60.0f;

// A world with an in-memory scene provider and the test classes registered.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        journal().clear();
        world.setSceneProvider(scenes);
    }
    World world;
    std::shared_ptr<InMemorySceneProvider> scenes = std::make_shared<InMemorySceneProvider>();
};

// A fixture that loads a scene "Level" of the given objects and reads back what the load logged.
class ObjectsSceneFixture : public SceneFixture {
protected:
    // Loads the scene and steps one frame; false (and the problems in the log) when it does not load.
    bool load(const std::string& objects) {
        text = R"({"scene": "Level", "objects": [)" + objects + "]}";
        scenes->add("Level", text);
        const bool ok = world.loadSceneNow("Level");
        world.step(kFrame);
        return ok;
    }
    std::string problems() const {
        std::string all;
        for (const auto& l : world.log().lines()) all += l.text + "\n";
        return all;
    }
    std::string text;
};

// The world hash of a scene "Level" given as text, built in a world of its own and stepped one frame: what a
// scene written out in full builds, to compare with one built from prefabs or presets.
inline std::uint64_t hashOfWrittenOutScene(const std::string& sceneText) {
    World plain;
    auto plainScenes = std::make_shared<InMemorySceneProvider>();
    plainScenes->add("Level", sceneText);
    plain.setSceneProvider(plainScenes);
    EXPECT_TRUE(plain.loadSceneNow("Level"));
    plain.step(kFrame);
    return worldHash(plain);
}

// A scene that does not load: the objects it has, and where and what its problem is.
struct PlacedProblemCase {
    const char* name;
    const char* objects;
    const char* where;    // the place the problem names: its file, or "file:line:"
    const char* message;  // a part of the message
};

// Line and column of the `occurrence`-th appearance of `needle` in `text` (counted plainly, for ASCII tests).
inline std::pair<int, int> placeOf(std::string_view text, std::string_view needle, int occurrence = 0) {
    std::size_t at = text.find(needle);
    for (int i = 0; i < occurrence && at != std::string_view::npos; ++i) at = text.find(needle, at + 1);
    if (at == std::string_view::npos) return {0, 0};
    return test_support::lineAndColumnAt(text, at);
}

}  // namespace mg::scene_test
