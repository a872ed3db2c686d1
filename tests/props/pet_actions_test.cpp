// The pet panel: each button makes all four animals perform the same action at once.
#include "props_fixture.h"

#include "props/button_click.h"

#include <cmath>

using namespace mg;
using namespace mg::props_test;

namespace {

// Sets up four animals with identical animators and one panel component that drives them all, then
// checks the state and the starting point after each press. Each string in this list serves as
// animator state, component operation and button name at once, so a new action needs the same
// spelling in all three places. The starting points come from a lookup table, which the last test
// checks without a level.
const char* const kActions[] = {"Run", "Idle", "Sit", "Walk", "Eat", "Sleep", "Barking", "Play", "Jump"};

class PetActions : public PropsLevel {
protected:
    void SetUp() override {
        PropsLevel::SetUp();
        Json panel = plainObject("pets", "PetPanel");
        panel["components"] = {{{"type", "ButtonClick"},
                                {"fields", {{"anim", ref("pet1")}, {"anim2", ref("pet2")}, {"anim3", ref("pet3")}, {"anim4", ref("pet4")}}}}};
        addToLevel(panel);
        for (int i = 1; i <= 4; ++i) {
            Json states = Json::array();
            // Each state lasts two seconds, and Jump and Sit do not loop. The tests need both
            // kinds, because the same starting offset looks different on each.
            for (const char* a : kActions)
                states.push_back(Json{{"name", a}, {"length", 2}, {"loop", std::string(a) != "Jump" && std::string(a) != "Sit"}});
            Json pet = plainObject("pet" + std::to_string(i), "Pet" + std::to_string(i));
            pet["position"] = {i * 2, 0, 30};
            pet["components"] = {{{"type", "Animator"}, {"fields", {{"controller", {{"layers", {{{"name", "Base"}, {"states", states}}}}}}}}}};
            addToLevel(pet);
        }
        for (const char* a : kActions) addButton(std::string("pet.") + a, a, "pets", "ButtonClick", a);
    }
    Animator& pet(int i) { return component<Animator>("Pet" + std::to_string(i)); }
};

TEST_F(PetActions, EveryButtonPutsAllFourAnimalsIntoItsState) {
    loadLevel();
    startPlay();
    for (const char* a : kActions) {
        ASSERT_TRUE(press(a)) << a;
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(pet(i).currentState(), a) << "pet " << i;
    }
}

TEST_F(PetActions, ALoopingActionStartsAtItsBeginningAndOneThatDoesNotLoopAtItsEnd) {
    loadLevel();
    startPlay();
    ASSERT_TRUE(press("Run"));
    // Actions other than Idle start at normalized time 3, three whole passes in. For a looping
    // state the fraction is what counts, and it is near 0, the beginning.
    EXPECT_LT(std::fmod(pet(1).normalizedTime(), 1.0f), 0.05f);
    ASSERT_TRUE(press("Jump"));
    // Jump does not loop, so the same offset of 3 lies past its end and the animal shows the final
    // pose straight away.
    for (int i = 1; i <= 4; ++i) EXPECT_GE(pet(i).normalizedTime(), 1.0f) << "pet " << i;
}

TEST_F(PetActions, IdleStartsFromItsBeginningEvenInTheMiddleOfAnotherState) {
    loadLevel();
    startPlay();
    ASSERT_TRUE(press("Idle"));
    // Fifty frames are about 0.83 s, or 0.42 of the two-second state. If Idle resumed where it was
    // left, the 0.02 limit below would catch it.
    step(50);
    ASSERT_TRUE(press("Walk"));
    step(40);
    ASSERT_TRUE(press("Idle"));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(pet(i).currentState(), "Idle");
        EXPECT_LT(pet(i).normalizedTime(), 0.02f) << "pet " << i;
    }
}

TEST_F(PetActions, AMissingAnimalLeavesTheOthersPerforming) {
    // Taking the field out before loading leaves the second animal unassigned, though its object
    // is still in the level.
    for (Json& c : object("pets")["components"]) c["fields"].erase("anim2");
    loadLevel();
    startPlay();
    ASSERT_TRUE(press("Sit"));
    EXPECT_EQ(pet(1).currentState(), "Sit");
    EXPECT_EQ(pet(3).currentState(), "Sit");
    EXPECT_EQ(pet(4).currentState(), "Sit");
    EXPECT_NE(pet(2).currentState(), "Sit");
    EXPECT_EQ(world.errorCount(), 0u);
}

TEST(PetActionTable, IdleStartsAtZeroAndEveryOtherActionAtThree) {
    for (const char* a : kActions) {
        const PetAction* action = petAction(a);
        // Stops the test before the pointer is used if the table has no entry for this name.
        ASSERT_NE(action, nullptr) << a;
        EXPECT_EQ(action->state, a);
        EXPECT_FLOAT_EQ(action->normalizedTime, std::string(a) == "Idle" ? 0.0f : 3.0f) << a;
    }
    // An unknown name gives a null pointer, so callers have to check before they use the result.
    EXPECT_EQ(petAction("Fly"), nullptr);
}

}  // namespace
