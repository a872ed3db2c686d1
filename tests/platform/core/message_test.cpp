/*
 * Checks two things built on the operations and fields a class lists in reflect: messages sent to
 * an object by operation name, and the registry's reading of field values from JSON. The message
 * tests attach Slot and Car components, send to their object and look at what the components
 * recorded. The registry tests look up RegDerived, create it through its ClassInfo and pass JSON
 * values to readField, with NullContext resolving object ids. Bad values must raise a FieldError
 * and leave the field alone.
 */
#include "recorder.h"
#include "platform/scene/field_json.h"
#include "tests/support/registration.h"

#include <gtest/gtest.h>

using namespace mg;
using namespace mg::test;

namespace {

class Slot : public Component {
public:
    int slotted = 0;
    void Slotted() { ++slotted; }
    static void reflect(ClassBuilder<Slot>& c) { c.op("Slotted", &Slot::Slotted); }
};
MG_TEST_REGISTRATION([](mg::Registry& r) { r.add<Slot>("Slot"); });

class Car : public Component {
public:
    std::vector<std::string> log;
    // The player may be null, which is noted as nobody. The pointer is used only before the wait,
    // so the routine does not depend on the player still existing a second later.
    Routine Act(GameObject* player) {
        log.push_back("got " + (player ? player->name() : std::string("nobody")));
        co_await waitSeconds(1);
        log.push_back("seated");
    }
    void setLevel(int n) { log.push_back("level " + std::to_string(n)); }
    void setSpeed(float f) { log.push_back(fmt::format("speed {}", f)); }
    static void reflect(ClassBuilder<Car>& c) {
        c.op("Act", &Car::Act).op("setLevel", &Car::setLevel).op("setSpeed", &Car::setSpeed);
    }
};
MG_TEST_REGISTRATION([](mg::Registry& r) { r.add<Car>("Car"); });

class Messages : public ::testing::Test {
protected:
    void SetUp() override {
    }
    World world;
};

// The Recorder between the two Slots has no such operation; delivery has to pass over it and reach
// the second Slot as well.
TEST_F(Messages, GoesToEveryComponentThatHasTheOperation) {
    auto& o = world.createObject("Controller");
    auto& a = o.addComponent<Slot>();
    addRecorder(o, "other");
    auto& b = o.addComponent<Slot>();
    o.sendMessage("Slotted");
    EXPECT_EQ(a.slotted, 1);
    EXPECT_EQ(b.slotted, 1);
}

TEST_F(Messages, NoReceiverIsQuietUnlessAskedFor) {
    auto& o = world.createObject("Controller");
    addRecorder(o, "other");
    o.sendMessage("NotSlotted");
    EXPECT_FALSE(world.log().contains("no receiver"));
    // The empty braces stand for no argument; the last parameter asks for a log line when nothing
    // takes the message.
    o.sendMessage("NotSlotted", {}, true);
    EXPECT_TRUE(world.log().contains("message NotSlotted has no receiver on Controller"));
}

// The ObjectRef in the message arrives as the GameObject pointer that Act takes. The routine runs
// to its wait inside sendMessage, so the first line is there before any step; the 1 s wait ends in
// frame 60, within the 61 stepped.
TEST_F(Messages, WithAnArgumentCanStartARoutine) {
    auto& car = world.createObject("Mycar");
    auto& c = car.addComponent<Car>();
    auto& player = world.createObject("Player");
    car.sendMessage("Act", ObjectRef(player));
    EXPECT_EQ(c.log, (std::vector<std::string>{"got Player"}));
    world.stepFrames(61, kFrame);
    EXPECT_EQ(c.log.back(), "seated");
}

TEST_F(Messages, ArgumentsConvertIntToFloat) {
    auto& car = world.createObject("Mycar");
    auto& c = car.addComponent<Car>();
    car.sendMessage("setLevel", 3);
    // An int sent to an operation that takes a float: 2 becomes 2.0f, which is formatted as 2.
    car.sendMessage("setSpeed", 2);
    EXPECT_EQ(c.log, (std::vector<std::string>{"level 3", "speed 2"}));
}

TEST_F(Messages, InactiveObjectReceivesNothing) {
    auto& o = world.createObject("Controller");
    auto& a = o.addComponent<Slot>();
    o.setActive(false);
    o.sendMessage("Slotted");
    EXPECT_EQ(a.slotted, 0);
}

// ---- registry ----

enum class Kind { none = 0, lerpFwd = 1 };

// A value struct used as a list element. The names given in describe are the JSON keys, so they
// must match the data letter for letter.
struct Objective {
    std::string ObjectiveName;
    float ObjectiveTime = 0;
    static const char* structName() { return "Objective"; }
    static void describe(StructBuilder<Objective>& b) {
        b.field("ObjectiveName", &Objective::ObjectiveName).field("ObjectiveTime", &Objective::ObjectiveTime);
    }
};

class Base : public Component {
public:
    // The bad value test relies on this default of 3 to see that a rejected value was not stored.
    int LDTime = 3;
    void TaskCompleted(const std::string& name) { done.push_back(name); }
    std::vector<std::string> done;
    static void reflect(ClassBuilder<Base>& c) {
        c.field("LDTime", &Base::LDTime).op("TaskCompleted", &Base::TaskCompleted);
    }
};
MG_TEST_REGISTRATION([](mg::Registry& r) { r.add<Base>("RegBase"); });

class Derived : public Base {
public:
    Kind kind = Kind::none;
    std::vector<Objective> objectives;
    ObjectRef target;
    static void reflect(ClassBuilder<Derived>& c) {
        // inherits makes Base's fields and operations reachable through Derived's ClassInfo, so
        // LDTime and TaskCompleted are not listed again.
        c.inherits<Base>().field("kind", &Derived::kind).field("objectives", &Derived::objectives).field("target", &Derived::target);
    }
};
MG_TEST_REGISTRATION([](mg::Registry& r) { r.add<Derived>("RegDerived"); });

// Resolves the single id player to whatever object the test has set, which is null until then, and
// finds no components. Any other id is reported by readField as an object that does not exist.
class NullContext : public FieldContext {
public:
    GameObject* object = nullptr;
    GameObject* objectById(std::string_view id) override { return id == "player" ? object : nullptr; }
    Component* componentById(std::string_view, const ClassInfo&) override { return nullptr; }
    std::string idOf(const GameObject*) override { return "player"; }
    std::string idOf(const Component*) override { return ""; }
};

TEST(RegistryTest, FieldsAndOperationsAreInheritedAndReadFromJson) {
    const ClassInfo* d = Registry::global().find("RegDerived");
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->field("LDTime"), nullptr);
    EXPECT_NE(d->operation("TaskCompleted"), nullptr);
    EXPECT_EQ(d->operation("TaskCompleted")->argument, ValueKind::String);
    EXPECT_TRUE(d->isA(*Registry::global().find("RegBase")));

    World world;
    auto& o = world.createObject("Level");
    auto& player = world.createObject("Player");
    // addComponent returns the base type when given a ClassInfo; the cast holds because d
    // describes Derived.
    auto& comp = static_cast<Derived&>(o.addComponent(*d));
    NullContext ctx;
    ctx.object = &player;
    const Json j = Json::parse(R"({"LDTime": 7, "kind": 1,
        "objectives": [{"ObjectiveName": "SitInCar", "ObjectiveTime": 30.5}], "target": {"ref": "player"}})");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = d->field(it.key());
        ASSERT_NE(f, nullptr) << it.key();
        // ownerOf supplies the address the field is read into. It is asked per field because
        // LDTime is declared by Base and the other three by Derived.
        readField(*f, f->ownerOf(&comp), it.value(), ctx);
    }
    EXPECT_EQ(comp.LDTime, 7);
    // The JSON number 1 is read as the enumerator with that value, lerpFwd.
    EXPECT_EQ(comp.kind, Kind::lerpFwd);
    ASSERT_EQ(comp.objectives.size(), 1u);
    EXPECT_EQ(comp.objectives[0].ObjectiveName, "SitInCar");
    EXPECT_FLOAT_EQ(comp.objectives[0].ObjectiveTime, 30.5f);
    EXPECT_EQ(comp.target.get(), &player);
    d->operation("TaskCompleted")->call(comp, std::string("SitInCar"));
    EXPECT_EQ(comp.done, (std::vector<std::string>{"SitInCar"}));
}

// One row of the table: the field to read, the JSON offered to it, a part of the expected message,
// and the exact path to the bad value inside the field.
struct BadValueCase {
    const char* field;
    const char* json;
    const char* message;
    const char* path;
};

class RegistryBadValues : public ::testing::TestWithParam<BadValueCase> {};

TEST_P(RegistryBadValues, AreRejectedWithAMessageAndAPath) {
    const ClassInfo* d = Registry::global().find("RegDerived");
    World world;
    auto& comp = static_cast<Derived&>(world.createObject("L").addComponent(*d));
    NullContext ctx;
    const FieldInfo* f = d->field(GetParam().field);
    ASSERT_NE(f, nullptr);
    try {
        readField(*f, f->ownerOf(&comp), Json::parse(GetParam().json), ctx);
        // FAIL returns from the test without throwing, so an accepted value is not mistaken for a
        // FieldError by the catch below.
        FAIL() << "accepted " << GetParam().json;
    } catch (const FieldError& e) {
        EXPECT_NE(e.message().find(GetParam().message), std::string::npos) << e.message();
        EXPECT_EQ(e.path(), GetParam().path);
    }
    EXPECT_EQ(comp.LDTime, 3) << "a rejected value leaves the field as it was";
}

// The number 4000000000 is a valid integer but exceeds 2147483647, the largest 32-bit int. Paths
// start at the field being read, so a wrong value in the first objective is reported at
// [0].ObjectiveName, and a misspelt key is reported as it was written.
INSTANTIATE_TEST_SUITE_P(
    Table, RegistryBadValues,
    ::testing::Values(BadValueCase{"LDTime", R"("three")", "expected an integer, got a string", ""},
                      BadValueCase{"LDTime", "2.5", "expected an integer", ""},
                      BadValueCase{"LDTime", "4000000000", "integer out of range", ""},
                      BadValueCase{"kind", R"("sideways")", "unknown enum value", ""},
                      BadValueCase{"objectives", R"([{"ObjectiveName": 5}])", "expected a string", "[0].ObjectiveName"},
                      BadValueCase{"objectives", R"([{"ObjectveName": "x"}])", "did you mean \"ObjectiveName\"", "[0].ObjectveName"},
                      BadValueCase{"target", R"({"ref": "nobody"})", "no object with id \"nobody\"", ""},
                      BadValueCase{"target", R"("player")", "expected a reference", ""}));

// One missing letter, or two letters in the wrong case, still lead to LevelManager, and not to
// GameManager, which shares its ending. Zebra is close to none of the names and gets no
// suggestion.
TEST(RegistryTest, NearestNameSuggestsCloseSpellingsOnly) {
    const std::vector<std::string> names = {"LevelManager", "GameManager", "HUD_PopupManager"};
    EXPECT_EQ(nearestName("LevelManger", names), "LevelManager");
    EXPECT_EQ(nearestName("levelmanager", names), "LevelManager");
    EXPECT_EQ(nearestName("Zebra", names), "");
}

}  // namespace
