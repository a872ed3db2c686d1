// The one published component of a class per world: the last one published answers, another world sees none of
// it, and a destroyed holder reads as gone instead of a dangling pointer. Values a class shares are per world too.
#include "platform/core/published_instance.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "tests/support/registration.h"

#include <gtest/gtest.h>

#include <string>

using namespace mg;

namespace {

// Publishes itself in its created step, so adding one to an active object is enough to make it the
// holder.
class Torch : public Component {
public:
    static void reflect(ClassBuilder<Torch>&) {}
    void onCreated() override { publishInstance(*this); }
};
MG_TEST_REGISTRATION([](mg::Registry& r) { r.add<Torch>("PublishedTorch"); });

// Has no created hook, so a test has to publish it by hand.
class Lamp : public Component {
public:
    static void reflect(ClassBuilder<Lamp>&) {}
};
MG_TEST_REGISTRATION([](mg::Registry& r) { r.add<Lamp>("PublishedLamp"); });

class PublishedInstance : public ::testing::Test {
protected:
    World world;
};

// The second Torch replaces the first without the first being destroyed. Publishing a Lamp
// afterwards must leave the Torch holder as it was.
TEST_F(PublishedInstance, TheLastPublishedHolderAnswersForItsClass) {
    EXPECT_EQ(publishedInstance<Torch>(world), nullptr) << "nothing published yet";
    Torch& first = world.createObject("First").addComponent<Torch>();
    EXPECT_EQ(publishedInstance<Torch>(world), &first);
    Torch& second = world.createObject("Second").addComponent<Torch>();
    EXPECT_EQ(publishedInstance<Torch>(world), &second);
    EXPECT_EQ(publishedInstance<Lamp>(world), nullptr) << "each class has its own holder";
    Lamp& lamp = world.createObject("Lamp").addComponent<Lamp>();
    publishInstance(lamp);
    EXPECT_EQ(publishedInstance<Lamp>(world), &lamp);
    EXPECT_EQ(publishedInstance<Torch>(world), &second);
}

TEST_F(PublishedInstance, AnotherWorldOfTheProcessSeesNoneOfIt) {
    Torch& mine = world.createObject("Mine").addComponent<Torch>();
    // Both worlds are alive at once, so a holder kept per process instead of per world would show
    // up here.
    World other;
    EXPECT_EQ(publishedInstance<Torch>(other), nullptr);
    Torch& theirs = other.createObject("Theirs").addComponent<Torch>();
    EXPECT_EQ(publishedInstance<Torch>(other), &theirs);
    EXPECT_EQ(publishedInstance<Torch>(world), &mine) << "publishing in one world leaves the other's holder";
}

TEST_F(PublishedInstance, ADestroyedHolderReadsAsGone) {
    GameObject& holder = world.createObject("Holder");
    holder.addComponent<Torch>();
    world.destroy(holder);
    // destroy takes effect at the end of a frame, so one step is needed before the holder is gone.
    world.step(1.0f / 60);
    EXPECT_EQ(publishedInstance<Torch>(world), nullptr);
}

// Template arguments read through functions: the test macros split them at their commas.
bool& torchFlag(World& w) { return sharedInWorld<Torch, bool>(w); }
int& torchCount(World& w) { return sharedInWorld<Torch, int>(w); }
bool& lampFlag(World& w) { return sharedInWorld<Lamp, bool>(w); }
// The four helpers return references, so a test can assign through them to the stored value
// itself.
std::string& torchNote(World& w) { return sharedInWorld<Torch, std::string>(w); }

// A value is picked by world, class and type together. Torch's bool and int are separate values in
// one world, Lamp's bool is separate from Torch's, and the second world starts from the default
// although the first has already been set to true.
TEST(SharedInWorld, EachWorldHasItsOwnValueMadeWithItsDefault) {
    World first, second;
    EXPECT_FALSE(torchFlag(first)) << "made with its default";
    torchFlag(first) = true;
    torchCount(first) = 7;
    EXPECT_TRUE(torchFlag(first)) << "the same value each time it is asked for";
    EXPECT_EQ(torchCount(first), 7);
    EXPECT_FALSE(lampFlag(first)) << "another class's value of the same type";
    EXPECT_FALSE(torchFlag(second)) << "another world's value";
    // Assigned and read back through two separate calls, which shows that the string is stored in
    // the world and not made anew for each request.
    torchNote(second) = "kept until the world ends";
    EXPECT_EQ(torchNote(second), "kept until the world ends");
}

}  // namespace
