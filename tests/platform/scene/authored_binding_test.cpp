// Authored bindings: calls of an operation by name (button clicks), checked when the scene loads, with the place
// of a bad one in its file, and resolved the same way when they are called.
#include "scene_test_types.h"
#include "tests/support/registration.h"

#include "tests/support/log_watch.h"

using namespace mg;
using namespace mg::scene_test;

namespace {

// Loads a small scene in which a Panel's bindings point at a Counter, then follows them from JSON
// to the call. The fixture keeps both components at hand, and call runs a binding through
// callPersistent. The tests check the fields as read, the effect of calling them, and the text
// given when a binding does not resolve. bindingProblem and authoredBindingProblem return that
// text without calling anything; the last test expects it in the loader's log as well, with a row
// and column.
constexpr const char* kPanelScene = R"({"scene": "Ui", "objects": [
  {"id": "counter", "name": "Counter", "components": [{"type": "Marker"}, {"type": "Counter"}]},
  {"name": "Button", "components": [{"type": "Panel", "fields": {
     "onClick": [ {"target": {"ref": "counter"}, "operation": "Press"},
                  {"target": {"ref": "counter"}, "component": "Counter", "operation": "Add", "argument": "Int", "intValue": 2},
                  {"target": {"ref": "counter"}, "operation": "Say", "argument": "String", "stringValue": "hello"} ],
     "onClose": {"target": {"ref": "counter"}, "operation": "Add", "argument": "Float", "floatValue": 0.5} }}]}]})";

class AuthoredBinding : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        scenes->add("Ui", kPanelScene);
        // Fatal on failure: the lookups below dereference what they find, and a test body does not
        // run after a fatal failure in SetUp. The last log line tells why the load was refused.
        ASSERT_TRUE(world.loadSceneNow("Ui")) << world.log().lines().back().text;
        counter = world.find("Counter")->getComponent<Counter>();
        panel = world.find("Button")->getComponent<Panel>();
    }
    void call(const PersistentCall& binding) { callPersistent(binding, nullptr, world, "Button onClick"); }

    // Both are borrowed from the world and last only as long as their objects, so they must not be
    // used once a test has destroyed the object.
    Counter* counter = nullptr;
    Panel* panel = nullptr;
};

TEST_F(AuthoredBinding, IsReadWithTargetOperationAndArgument) {
    ASSERT_EQ(panel->onClick.size(), 3u);
    EXPECT_EQ(panel->onClick[0].target.get(), world.find("Counter"));
    EXPECT_EQ(panel->onClick[0].operation, "Press");
    // The JSON of this binding leaves "argument" out, which reads as None.
    EXPECT_EQ(panel->onClick[0].argument, CallArgument::None);
    EXPECT_EQ(panel->onClick[1].component, "Counter");
    EXPECT_EQ(panel->onClick[1].intValue, 2);
    EXPECT_EQ(panel->onClick[2].stringValue, "hello");
    EXPECT_FLOAT_EQ(panel->onClose.floatValue, 0.5f);
}

TEST_F(AuthoredBinding, CallingRunsTheOperationWithTheArgument) {
    for (const PersistentCall& b : panel->onClick) call(b);
    EXPECT_EQ(counter->presses, 1);
    EXPECT_FLOAT_EQ(counter->added, 2.0f) << "an integer argument fits a float parameter";
    EXPECT_EQ(counter->said, "hello");
    call(panel->onClose);
    // Add accumulates: the 2 from onClick plus this 0.5 gives 2.5.
    EXPECT_FLOAT_EQ(counter->added, 2.5f);
}

struct BadBinding {
    const char* name;
    // Empty means any component of the target may offer the operation; a name restricts the search
    // to that class.
    std::string component;
    std::string operation;
    CallArgument argument;
    // A part of the expected message, not the whole of it.
    const char* problem;
};

TEST_F(AuthoredBinding, OneThatDoesNotResolveSaysWhyAndCallsNothing) {
    const BadBinding cases[] = {
        {"misspelled operation", "", "Pres", CallArgument::None, "no operation \"Pres\" on any component of Counter (did you mean \"Press\"?)"},
        {"unknown class", "Countr", "Press", CallArgument::None, "unknown class \"Countr\" (did you mean \"Counter\"?)"},
        {"class not on the target", "Mover", "Press", CallArgument::None, "no operation \"Press\" on a Mover of Counter"},
        {"argument where none is taken", "", "Press", CallArgument::Int, "takes none, the binding passes int"},
        {"missing argument", "", "Add", CallArgument::None, "takes float, the binding passes none"},
        {"wrong argument kind", "", "Say", CallArgument::Bool, "takes string, the binding passes bool"},
        {"no operation", "", "", CallArgument::None, "names no operation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PersistentCall b;
        b.target = ObjectRef(world.find("Counter"));
        b.component = c.component;
        b.operation = c.operation;
        b.argument = c.argument;
        const std::string problem = bindingProblem(b, nullptr);
        // Searched as a substring, so wording around the expected part may change without breaking
        // the table.
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        EXPECT_EQ(authoredBindingProblem(b), problem) << "the load check and the call agree";
        // Made anew for each case, right before the call, so that a line logged for an earlier
        // case does not count for this one.
        const test_support::LogWatch fresh(world.log());
        call(b);
        EXPECT_TRUE(fresh.contains(c.problem));
    }
    // Checked after the loop: none of the bad bindings may have reached the counter, including
    // those that name a real operation with the wrong argument.
    EXPECT_EQ(counter->presses, 0);
    EXPECT_FLOAT_EQ(counter->added, 0.0f);
}

TEST_F(AuthoredBinding, ATargetThatIsGoneIsReportedNotCalled) {
    // A copy, whose target still refers to the counter after the object is gone.
    PersistentCall b = panel->onClick[0];
    world.destroy(*world.find("Counter"));
    // The destruction takes effect during a step. Afterwards the message tells a destroyed target
    // apart from one that was never set, which the default PersistentCall below covers.
    world.step(kFrame);
    EXPECT_NE(bindingProblem(b, nullptr).find("(it was destroyed)"), std::string::npos);
    EXPECT_NE(bindingProblem(PersistentCall{}, nullptr).find("has no target"), std::string::npos);
}

class Thrower : public Component {
public:
    void Boom() { throw std::runtime_error("boom"); }
};
// Operations are found by name through the registry, so Boom can be called only once it is
// registered. The class goes by "BindingThrower" there, and the test looks it up under that name.
MG_TEST_REGISTRATION([](Registry& r) { r.add<Thrower>("BindingThrower").op("Boom", &Thrower::Boom); });

TEST_F(AuthoredBinding, AnOperationThatThrowsIsCaughtLikeAnyCallback) {
    GameObject& o = world.createObject("T");
    o.addComponent(*Registry::global().find("BindingThrower"));
    // Compared with the count before, so the test demands exactly one new error whatever was
    // logged earlier. An exception that left call would fail the test outright.
    const std::size_t errorsBefore = world.errorCount();
    PersistentCall b;
    b.target = ObjectRef(&o);
    b.operation = "Boom";
    call(b);
    EXPECT_EQ(world.errorCount(), errorsBefore + 1);
    EXPECT_TRUE(world.log().contains("boom"));
}

// The scene loader refuses a scene whose binding names an operation its target does not offer, and says where.
struct MisauthoredScene {
    const char* name;
    // The JSON of one binding, spliced into the scene text below.
    const char* binding;
    const char* problem;
};

TEST_F(AuthoredBinding, ASceneWithAMisspeltOperationFailsToLoadNamingItsPlace) {
    const MisauthoredScene cases[] = {
        {"misspelt", R"({"target": {"ref": "counter"}, "operation": "Pres"})", "(did you mean \"Press\"?)"},
        {"wrong class", R"({"target": {"ref": "counter"}, "component": "Marker", "operation": "Press"})",
         "no operation \"Press\" on a Marker of Counter"},
        {"argument of the wrong kind", R"({"target": {"ref": "counter"}, "operation": "Say", "argument": "Bool"})",
         "takes string, the binding passes bool"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The line breaks in this text matter: scene, counter and button take rows 1 to 3, so the
        // binding lands on row 4, indented by four spaces.
        const std::string text = std::string(R"({"scene": "Bad", "objects": [
  {"id": "counter", "name": "Counter", "components": [{"type": "Marker"}, {"type": "Counter"}]},
  {"name": "Button", "components": [{"type": "Panel", "fields": {"onClick": [
)") + "    " + c.binding + "\n  ]}}]}]}";
        scenes->add("Bad", text);
        EXPECT_FALSE(world.loadSceneNow("Bad"));
        ASSERT_FALSE(world.log().lines().empty());
        // The loader's reason is expected as the last line logged.
        const std::string line = world.log().lines().back().text;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;
        const auto [row, column] = placeOf(text, "\"operation\"");
        // Guards the test's own layout: if the text above is rearranged, this fails before the
        // place in the message is compared.
        ASSERT_EQ(row, 4);
        EXPECT_NE(line.find(":" + std::to_string(row) + ":" + std::to_string(column) + ":"), std::string::npos)
            << "the place of the binding's operation: " << line;
        // "Ui" was loaded by SetUp; a refused scene must not replace it.
        EXPECT_EQ(world.activeSceneName(), "Ui") << "the scene before stays";
    }
}

}  // namespace
