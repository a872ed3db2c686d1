// Operation bindings: authored calls of an operation by name (button clicks), checked when the scene loads and
// called through invokeBinding.
#include "scene_test_types.h"

using namespace mg;
using namespace mg::scene_test;

namespace {

// Loads a scene whose Button carries bindings to the Counter object, then follows a binding from
// authored text through resolveBinding to the call made by invokeBinding. Resolving yields either
// a component or a problem text; invoking returns false and logs that problem when nothing could
// be called. The tests read the effect of a call from the counter's presses, added and said.
constexpr const char* kPanelScene = R"({"scene": "Ui", "objects": [
  {"id": "counter", "name": "Counter", "components": [{"type": "Marker"}, {"type": "Counter"}]},
  {"name": "Button", "components": [{"type": "Panel", "fields": {
     "onClick": [ {"target": {"ref": "counter"}, "operation": "Press"},
                  {"target": {"ref": "counter"}, "component": "Counter", "operation": "Add", "argument": 2},
                  {"target": {"ref": "counter"}, "operation": "Say", "argument": "hello"} ],
     "onClose": {"target": {"ref": "counter"}, "operation": "Add", "argument": 0.5} }}]}]})";

class OperationBindingTest : public SceneFixture {
protected:
    // The base set-up comes first because scenes and world are used right after it. A failed load
    // ends the set-up, and GoogleTest then skips the test body, so no test runs with null
    // pointers.
    void SetUp() override {
        SceneFixture::SetUp();
        scenes->add("Ui", kPanelScene);
        ASSERT_TRUE(world.loadSceneNow("Ui")) << Log::lines().back().text;
        counter = world.find("Counter")->getComponent<Counter>();
        panel = world.find("Button")->getComponent<Panel>();
    }
    Counter* counter = nullptr;
    Panel* panel = nullptr;
};

TEST_F(OperationBindingTest, AuthoredBindingsAreReadWithTargetOperationAndArgument) {
    ASSERT_EQ(panel->onClick.size(), 3u);
    EXPECT_EQ(panel->onClick[0].target.get(), world.find("Counter"));
    EXPECT_EQ(panel->onClick[0].operation, "Press");
    EXPECT_EQ(kindOf(panel->onClick[0].argument), ValueKind::None);
    EXPECT_EQ(panel->onClick[1].component, "Counter");
    // The authored 2 stays an int here although Add takes a float; the conversion belongs to the
    // call.
    EXPECT_EQ(std::get<int>(panel->onClick[1].argument), 2);
    EXPECT_EQ(std::get<std::string>(panel->onClick[2].argument), "hello");
    EXPECT_FLOAT_EQ(std::get<float>(panel->onClose.argument), 0.5f);
}

TEST_F(OperationBindingTest, InvokingCallsTheOperationWithTheArgument) {
    invokeBindings(panel->onClick);
    EXPECT_EQ(counter->presses, 1);
    EXPECT_FLOAT_EQ(counter->added, 2.0f) << "an integer argument fits a float parameter";
    EXPECT_EQ(counter->said, "hello");
    EXPECT_TRUE(invokeBinding(panel->onClose));
    // Add accumulates: 2 from the click list plus 0.5 from onClose.
    EXPECT_FLOAT_EQ(counter->added, 2.5f);
}

struct BadBinding {
    const char* name;
    // Empty means no class is named, and the operation is looked for on the target's components.
    std::string component;
    std::string operation;
    Value argument;
    const char* problem;
};

TEST_F(OperationBindingTest, ABindingThatDoesNotResolveSaysWhyAndCallsNothing) {
    const BadBinding cases[] = {
        {"misspelled operation", "", "Pres", {}, "has an operation \"Pres\" (did you mean \"Press\"?)"},
        {"unknown class", "Countr", "Press", {}, "unknown component class \"Countr\" (did you mean \"Counter\"?)"},
        {"class not on the target", "Mover", "Press", {}, "\"Counter\" has no Mover component"},
        {"argument where none is taken", "", "Press", Value(3), "Counter.Press takes no argument, the binding gives int"},
        {"missing argument", "", "Add", {}, "Counter.Add takes float, the binding gives none"},
        {"wrong argument kind", "", "Say", Value(true), "Counter.Say takes string, the binding gives bool"},
        {"no operation", "", "", {}, "names no operation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OperationBinding b{ObjectRef(world.find("Counter")), c.component, c.operation, c.argument};
        const BoundOperation bound = resolveBinding(b);
        EXPECT_EQ(bound.component, nullptr);
        EXPECT_NE(bound.problem.find(c.problem), std::string::npos) << bound.problem;
        // Earlier cases log too, so clearing makes the check below see only this call's message.
        Log::clear();
        EXPECT_FALSE(invokeBinding(b));
        EXPECT_TRUE(Log::contains(c.problem));
    }
    // One case names Press correctly but passes 3, so a zero here shows that a bad argument stops
    // the call itself.
    EXPECT_EQ(counter->presses, 0);
    EXPECT_FLOAT_EQ(counter->added, 0.0f);
}

TEST_F(OperationBindingTest, ATargetThatIsGoneIsReportedNotCalled) {
    // The binding outlives its target here. A reference that was set and lost gives a different
    // problem from one never set, as the last check shows.
    OperationBinding b = panel->onClick[0];
    world.destroy(*world.find("Counter"));
    world.step(kFrame);
    EXPECT_NE(resolveBinding(b).problem.find("the target object is gone"), std::string::npos);
    EXPECT_FALSE(invokeBinding(b));
    EXPECT_NE(resolveBinding(OperationBinding{}).problem.find("has no target"), std::string::npos);
}

TEST_F(OperationBindingTest, AnOperationThatThrowsIsCaughtLikeAnyCallback) {
    class Thrower : public Component {
    public:
        void Boom() { throw std::runtime_error("boom"); }
    };
    // The global registry outlives a single run of this test, so the flag keeps a repeated run in
    // the same process from registering the class twice.
    static bool registered = false;
    if (!registered) {
        Registry::global().add<Thrower>("BindingThrower").op("Boom", &Thrower::Boom);
        registered = true;
    }
    GameObject& o = world.createObject("T");
    o.addComponent(*Registry::global().find("BindingThrower"));
    const std::size_t errorsBefore = world.errorCount();
    // True means the operation was reached; the exception shows up in the world's error count and
    // the log instead.
    EXPECT_TRUE(invokeBinding(OperationBinding{ObjectRef(&o), "", "Boom", {}}));
    EXPECT_EQ(world.errorCount(), errorsBefore + 1);
    EXPECT_TRUE(Log::contains("boom"));
}

}  // namespace
