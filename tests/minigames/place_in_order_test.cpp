// Placing items in order, group after group: with three drops a group and two groups, the third right drop
// brings the second group in place of the first and the sixth completes the activity, showing what comes next.
#include "drag_fixture.h"
#include "minigames/place_in_order.h"

namespace mg::minigame_test {
namespace {

// Builds a panel with six items, three slots and two hidden group objects, then checks the
// activity through what is shown and through its counters. SetUp loads the panel and starts play
// but leaves the start button untapped, so the tests tap it themselves and wait before they drag.
// Items are numbered group after group, which is how placeGroup finds them: group 1 is items 3, 4
// and 5. The group objects are plain markers that tell which group is current.
class PlacingInOrder : public DragPanel {
protected:
    void SetUp() override {
        DragPanel::SetUp();
        const char* names[] = {"One", "Two", "Three"};
        // Both groups use the names of the same three slots, so each slot takes one right item
        // from each group. The shift of 60 keeps the second group's items from lying exactly on
        // the first's: x is -400, -200, 0 and then -340, -140, 60.
        for (int group = 0; group < 2; ++group)
            for (int i = 0; i < 3; ++i) addItem(names[i], Vec2(-400 + 200 * i + 60 * group, 250));
        for (int i = 0; i < 3; ++i) addSlot(names[i], Vec2(-400 + 400 * i, -250));
        addToCanvas(plainObject("ep.groupA", "GroupA", false));
        addToCanvas(plainObject("ep.groupB", "GroupB", false));
        addToLevel(plainObject("ep.next", "Next", false));
        addToCanvas(button("ep.start", "TapToStart", "ep.object", "TaptooStart"));
        addController("PlaceInOrder", "ep.ctl",
                      {{"Order", Json::array({ref("ep.groupA"), ref("ep.groupB")})}, {"OrderSlotLength", 3},
                       {"TaptoStart", ref("ep.start")}, {"NextObject", ref("ep.next")}});
        loadPanel();
        startPlay();
    }
    PlaceInOrder& activity() { return *at("Episode").getComponent<PlaceInOrder>(); }
    void placeGroup(int group) {
        for (std::size_t i = 0; i < 3; ++i) dragOnto(item(static_cast<std::size_t>(group) * 3 + i), slot(i));
    }
};

TEST_F(PlacingInOrder, TheStartButtonShowsTheFirstGroupHalfASecondLater) {
    ASSERT_TRUE(tap("EpisodeCanvas/TapToStart"));
    EXPECT_FALSE(shown("EpisodeCanvas/TapToStart"));
    // Half a second is 30 frames: still hidden after 28, shown by 31.
    step(28);
    EXPECT_FALSE(shown("EpisodeCanvas/GroupA"));
    step(3);
    EXPECT_TRUE(shown("EpisodeCanvas/GroupA"));
    EXPECT_FALSE(shown("EpisodeCanvas/GroupB"));
}

TEST_F(PlacingInOrder, TheThirdRightDropBringsTheSecondGroupAndTheSixthCompletes) {
    ASSERT_TRUE(tap("EpisodeCanvas/TapToStart"));
    step(40);
    dragOnto(item(0), slot(0));
    dragOnto(item(1), slot(1));
    step(40);
    EXPECT_TRUE(shown("EpisodeCanvas/GroupA"));
    EXPECT_EQ(activity().currentIndex, 2);
    dragOnto(item(2), slot(2));
    // The counters are read straight after the drop, before the wait that lets the groups swap.
    EXPECT_EQ(activity().OrderIndex, 1);
    EXPECT_EQ(activity().currentIndex, 0);
    step(31);
    EXPECT_TRUE(shown("EpisodeCanvas/GroupB"));
    EXPECT_FALSE(shown("EpisodeCanvas/GroupA"));
    EXPECT_FALSE(shown("Next"));
    placeGroup(1);
    EXPECT_TRUE(shown("Next"));
    EXPECT_FALSE(shown("Episode"));
    // RightDecisions runs on across the groups, 3 + 3, while currentIndex starts again at 0 with
    // the second group.
    EXPECT_EQ(activity().RightDecisions, 6);
    EXPECT_EQ(logged("Episode is completed"), 1u);
    EXPECT_FALSE(wonPopup()) << "ordering reports no outcome";
}

TEST_F(PlacingInOrder, WrongDropsAreOnlyCounted) {
    ASSERT_TRUE(tap("EpisodeCanvas/TapToStart"));
    step(40);
    dragOnto(item(0), slot(2));
    dragOnto(item(1), slot(0));
    EXPECT_EQ(activity().WrongDecision, 2);
    EXPECT_EQ(activity().RightDecisions, 0);
    EXPECT_EQ(activity().OrderIndex, 0);
    EXPECT_TRUE(shown("Episode"));
    step(200);
    EXPECT_FALSE(lostPopup());
}

}  // namespace
}  // namespace mg::minigame_test
