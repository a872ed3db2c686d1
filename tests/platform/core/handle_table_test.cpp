// Each world keeps the handles of its own objects and components: what one world creates or destroys never shows
// in another, a handle finds its target only in its own world, and a handle kept after its world is gone reads as
// missing, even once a later world has taken up the table the old one gave back.
#include "platform/core/world.h"

#include <gtest/gtest.h>

using namespace mg;

namespace {

class Marker : public Component {};

TEST(HandleTables, EachWorldCountsOnlyItsOwnLiveHandles) {
    World a;
    World b;
    const std::size_t before = b.handles().liveCount();
    GameObject& box = a.createObject("Box");
    box.addComponent<Marker>();
    a.createObject("Crate");
    EXPECT_EQ(a.handles().liveCount(), 3u) << "two objects and a component";
    EXPECT_EQ(b.handles().liveCount(), before) << "the other world took no handle";
    a.destroy(box);
    a.step(0.02f);
    EXPECT_EQ(a.handles().liveCount(), 1u);
    EXPECT_EQ(b.handles().liveCount(), before);
}

TEST(HandleTables, AHandleFindsItsTargetOnlyInItsOwnWorld) {
    World a;
    World b;
    GameObject& inA = a.createObject("Same");
    GameObject& inB = b.createObject("Same");
    const ObjectRef refA(inA);
    const ObjectRef refB(inB);
    EXPECT_NE(refA.id(), refB.id());
    EXPECT_EQ(refA.id().table, &a.handles());
    EXPECT_EQ(refB.id().table, &b.handles());
    EXPECT_EQ(refA.get(), &inA);
    EXPECT_EQ(refB.get(), &inB);
    EXPECT_EQ(b.handles().find(refA.id()), nullptr) << "another world's table never answers for it";
}

TEST(HandleTables, AHandleThatOutlivedItsWorldReadsMissingInTheWorldsAfterIt) {
    ObjectRef kept;
    Ref<Marker> keptMarker;
    {
        World gone;
        GameObject& o = gone.createObject("Kept");
        kept = o;
        keptMarker = &o.addComponent<Marker>();
        ASSERT_TRUE(kept);
    }
    EXPECT_FALSE(kept);
    EXPECT_FALSE(keptMarker);
    // Later worlds may take up the table the old one gave back: its slots are filled anew, never by the old ids.
    for (int round = 0; round < 3; ++round) {
        World next;
        for (int i = 0; i < 8; ++i) next.createObject("Object" + std::to_string(i)).addComponent<Marker>();
        EXPECT_EQ(next.handles().liveCount(), 16u) << "a world starts with no handle of an earlier one";
        EXPECT_FALSE(kept) << "round " << round;
        EXPECT_FALSE(keptMarker) << "round " << round;
        EXPECT_THROW((void)kept->name(), MissingReference);
    }
}

}  // namespace
