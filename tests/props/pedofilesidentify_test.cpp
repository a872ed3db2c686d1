// Picking the right person: the choice button near the people, the right choice wins with the closing message and
// the event camera, the wrong one fails, and the tip shows for ten seconds.
#include "props_fixture.h"

using namespace mg;
using namespace mg::props_test;

namespace {

// Places the choice component in a trigger zone away from the player's start and reaches its
// operations through three HUD buttons. Walking into the zone reveals the choose button, which
// opens the tip, while the right and wrong buttons decide the level directly and can be pressed
// from anywhere.
class RightPerson : public PropsLevel {
protected:
    void SetUp() override {
        PropsLevel::SetUp();
        addToLevel(plainObject("episodeCanvas", "EpisodeCanvas", false));
        addToLevel(plainObject("tip", "Tip", false));
        addToLevel(plainObject("moralImage", "MoralImage", false));
        addToLevel(triggerObject("pi", "People", Vec3(6, 1, 0), "pedofilesidentify",
                 {{"btn", ref("choose")}, {"Tip", ref("tip")}, {"canvass", ref("episodeCanvas")}, {"moralimage", ref("moralImage")}}));
        addButton("choose", "Choose", "pi", "pedofilesidentify", "Tipp", false);
        addButton("right", "Right", "pi", "pedofilesidentify", "rightbtn");
        addButton("wrong", "Wrong", "pi", "pedofilesidentify", "wrongbtn");
    }
};

TEST_F(RightPerson, TheCanvasShowsAtStartAndTheButtonNearThePeople) {
    loadLevel();
    // The canvas is up after one frame, before play has started.
    step();
    EXPECT_TRUE(shown("EpisodeCanvas"));
    startPlay();
    putPlayer(Vec3(6, 1, 0), 3);
    EXPECT_TRUE(shown("HUD/Choose"));
    putPlayer(Vec3(0, 1, 0), 3);
    EXPECT_FALSE(shown("HUD/Choose"));
}

TEST_F(RightPerson, TheRightChoiceWinsWithTheClosingMessageAndTheEventCamera) {
    loadLevel();
    startPlay();
    ASSERT_TRUE(press("Right"));
    EXPECT_TRUE(shown("MoralImage"));
    EXPECT_TRUE(shown("EventCamera"));
    // The picture and the event camera come at once, but the win popup takes about a second, so
    // the test waits 61 frames.
    step(61);
    EXPECT_TRUE(wonPopup());
}

TEST_F(RightPerson, TheWrongChoiceFails) {
    loadLevel();
    startPlay();
    ASSERT_TRUE(press("Wrong"));
    // The popup for a loss is checked after 121 frames, just over two seconds.
    step(121);
    EXPECT_TRUE(lostPopup());
    EXPECT_FALSE(shown("MoralImage"));
}

TEST_F(RightPerson, TheTipShowsForTenSeconds) {
    loadLevel();
    startPlay();
    putPlayer(Vec3(6, 1, 0), 3);
    ASSERT_TRUE(press("Choose"));
    EXPECT_TRUE(shown("Tip"));
    // Ten seconds are 600 frames. The tip must still show after 598 and be gone after 601, which
    // leaves a frame or two of slack on either side.
    step(60 * 10 - 2);
    EXPECT_TRUE(shown("Tip"));
    step(3);
    EXPECT_FALSE(shown("Tip"));
}

}  // namespace
