// The class registry is filled up front and frozen: the first World (or an explicit freeze) ends registration,
// and anything registered later is refused with an error naming it, leaving the registry as it was.
#include "platform/core/binding.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/scene/scene_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace mg;

namespace {

class Lantern : public Component {
public:
    int lit = 0;
    void Light() { ++lit; }
    static void reflect(ClassBuilder<Lantern>& c) { c.op("Light", &Lantern::Light); }
};

// Not registered for the process, so that the tests can offer it late and then check that the
// lookup by name finds nothing.
class LateComer : public Component {};

struct Wick {
    float length = 1.0f;
    static std::string structName() { return "Wick"; }
    static void describe(StructBuilder<Wick>& s) { s.field("length", &Wick::length); }
};

// Runs a registration and returns the text of the logic_error it throws, or "accepted" if it goes
// through. That word contains none of the messages the tests look for, so a registration that
// should have been refused fails the comparison and shows why. Exceptions of other types pass
// through to the test framework.
std::string refusal(const std::function<void()>& registration) {
    try {
        registration();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "accepted";
}

TEST(RegistryFreeze, AClassAddedAfterTheFreezeIsRefusedByNameAndNothingChanges) {
    Registry registry;
    registry.add<Lantern>("Lantern");
    registry.freeze();
    EXPECT_TRUE(registry.frozen());
    EXPECT_EQ(refusal([&] { registry.add<LateComer>("LateComer"); }),
              "cannot register class LateComer: the class registry is frozen once the first World exists; register "
              "every class before");
    EXPECT_EQ(registry.find("LateComer"), nullptr);
    // Compares the whole list, so both a lost class and a half-added one would be noticed.
    EXPECT_EQ(registry.classNames(), std::vector<std::string>{"Lantern"});
}

TEST(RegistryFreeze, RegisteringAKnownClassAgainAfterTheFreezeIsRefusedAndKeepsTheEntry) {
    Registry registry;
    registry.add<Lantern>("Lantern");
    // Taken before the freeze and compared by address after the refused add: the entry must be the
    // same object, because code may hold on to such references.
    const ClassInfo& lantern = *registry.find("Lantern");
    registry.freeze();
    EXPECT_NE(refusal([&] { registry.add<Lantern>("Lantern"); }).find("cannot register class Lantern"), std::string::npos);
    EXPECT_EQ(registry.find("Lantern"), &lantern);
    EXPECT_NE(lantern.operation("Light"), nullptr);
}

// The module's function does run, and the add inside it is refused, which is why the message names
// the class. A module that adds nothing has no class to name, so the refusal names the module
// itself.
TEST(RegistryFreeze, ANewModuleAfterTheFreezeIsRefusedNamingItsFirstClass) {
    Registry registry;
    registry.freeze();
    EXPECT_NE(refusal([&] { registry.registerModule("late", [](Registry& r) { r.add<LateComer>("LateComer"); }); })
                  .find("cannot register class LateComer"),
              std::string::npos);
    EXPECT_NE(refusal([&] { registry.registerModule("empty", [](Registry&) {}); }).find("cannot register module \"empty\""),
              std::string::npos);
    EXPECT_TRUE(registry.classNames().empty());
}

TEST(RegistryFreeze, AModuleRegisteredBeforeTheFreezeMayBeNamedAgainAndChangesNothing) {
    Registry registry;
    int runs = 0;
    const auto lanterns = [&runs](Registry& r) {
        // Counts the runs, since a module named twice must have its function run only once.
        ++runs;
        r.add<Lantern>("Lantern");
    };
    registry.registerModule("lanterns", lanterns);
    registry.freeze();
    // The name is already known, so the call returns without running the function. Running it
    // would reach add on a frozen registry and throw.
    EXPECT_NO_THROW(registry.registerModule("lanterns", lanterns));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(registry.classNames(), std::vector<std::string>{"Lantern"});
}

// Structs and freeze steps are added through calls of their own, so each has to refuse separately;
// the message says which kind was turned down and its name.
TEST(RegistryFreeze, ValueStructsAndFreezeStepsAreRefusedAfterTheFreezeToo) {
    Registry registry;
    registry.freeze();
    EXPECT_NE(refusal([&] { registry.addStruct<Wick>("Wick", &Wick::describe); }).find("cannot register value struct Wick"),
              std::string::npos);
    EXPECT_NE(refusal([&] { registry.addFreezeStep("table", [](const Registry&) {}); }).find("cannot register freeze step table"),
              std::string::npos);
}

// The first step is added before either class and still sees 2 classes, because steps wait for the
// freeze instead of running when added. The second freeze call adds nothing to the list.
TEST(RegistryFreeze, FreezeStepsRunOnceAtTheFreezeInOrderAndSeeEveryClass) {
    Registry registry;
    std::vector<std::string> seen;
    registry.addFreezeStep("first", [&seen](const Registry& r) { seen.push_back("first saw " + std::to_string(r.classes().size())); });
    registry.add<Lantern>("Lantern");
    registry.addFreezeStep("second", [&seen](const Registry& r) { seen.push_back("second saw " + std::to_string(r.classes().size())); });
    registry.add<LateComer>("LateComer");
    EXPECT_TRUE(seen.empty()) << "nothing runs before the freeze";
    registry.freeze();
    registry.freeze();
    EXPECT_EQ(seen, (std::vector<std::string>{"first saw 2", "second saw 2"}));
}

TEST(RegistryFreeze, TheProcessRegistryIsFrozenOnceAWorldExistsAndRefusesNewClasses) {
    // Creating a World is what freezes the global registry; no explicit freeze is called here.
    World world;
    EXPECT_TRUE(Registry::global().frozen());
    // Read before the attempt and compared afterwards, because the number depends on what the
    // process has registered.
    const std::size_t before = Registry::global().classes().size();
    EXPECT_NE(refusal([] { Registry::global().add<LateComer>("LateComer"); }).find("cannot register class LateComer"),
              std::string::npos);
    EXPECT_EQ(Registry::global().classes().size(), before);
    EXPECT_EQ(Registry::global().find("LateComer"), nullptr);
}

TEST(RegistryFreeze, TheBindingStructTheSceneLoaderReadsIsKnownOnceFrozen) {
    World world;
    const StructInfo* binding = Registry::global().structOf<PersistentCall>();
    ASSERT_NE(binding, nullptr);
    EXPECT_NE(binding->field("operation"), nullptr);
    // Both ways of looking up the struct must lead to the same StructInfo object, not to two equal
    // descriptions.
    EXPECT_EQ(&fieldTypeOf<PersistentCall>().structInfo(), binding);
}

// Scene checks are kept in a list outside the registry but obey the same freeze, and the message
// ends with the same explanation. The size is compared because the list may already hold other
// checks.
TEST(RegistryFreeze, ASceneCheckAddedOnceWorldsRunIsRefusedAndTheChecksStayAsTheyWere) {
    World world;
    const std::size_t before = sceneChecks().size();
    EXPECT_EQ(refusal([] { addSceneCheck("late check", [](SceneCheckContext&) {}); }),
              "cannot register scene check \"late check\": the class registry is frozen once the first World exists; "
              "register every class before");
    EXPECT_EQ(sceneChecks().size(), before);
}

}  // namespace
