// The one published component of a class per world: the last one published answers, another world sees none of
// it, and a destroyed holder reads as gone instead of a dangling pointer.
#include "platform/core/published_instance.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"

#include <gtest/gtest.h>

using namespace mg;

namespace {

class Torch : public Component {
public:
    static void reflect(ClassBuilder<Torch>&) {}
    void onCreated() override { publishInstance(*this); }
};

class Lamp : public Component {
public:
    static void reflect(ClassBuilder<Lamp>&) {}
};

class PublishedInstance : public ::testing::Test {
protected:
    void SetUp() override {
        Registry::global().add<Torch>("PublishedTorch");
        Registry::global().add<Lamp>("PublishedLamp");
    }
    World world;
};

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
    world.step(1.0f / 60);
    EXPECT_EQ(publishedInstance<Torch>(world), nullptr);
}

}  // namespace
