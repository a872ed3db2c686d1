// Sorting cards into two baskets: the cards come one at a time in a random order after the start button; the
// eighth right drop wins the level, the second wrong drop loses it, each with its sound once; an activity of
// exactly eight cards still wins on its last drop, when the controller switches itself off.
#include "drag_fixture.h"
#include "minigames/classification_activity.h"

#include <algorithm>
#include <set>

namespace mg::minigame_test {
namespace {

class Classification : public DragPanel {
protected:
    void build(int cards) {
        for (int i = 0; i < cards; ++i) addItem(i % 2 == 0 ? "Fruit" : "Vegetable", Vec2(0, 250), false);
        addSlot("Fruit", Vec2(-400, -250));
        addSlot("Vegetable", Vec2(400, -250));
        addToCanvas(plainObject("ep.right", "Right", false));
        addToCanvas(plainObject("ep.wrong", "Wrong", false));
        addToCanvas(button("ep.start", "TapToStart", "ep.object", "TaptooStart"));
        addController("ClassificationActivity", "ep.ctl",
                      {{"AM", ref("audio")}, {"RightImage", ref("ep.right")}, {"wrongimage", ref("ep.wrong")},
                       {"gm", ref("gmObj")}, {"Draggables", itemRefs()}, {"TaptoStart", ref("ep.start")}});
        loadPanel();
        startPlay();
    }
    ClassificationActivity& activity() { return *at("Episode").getComponent<ClassificationActivity>(); }
    // The card shown now: the one of the current position of the shuffled order.
    GameObject& shownCard() {
        const ClassificationActivity& a = activity();
        return item(static_cast<std::size_t>(a.list.at(static_cast<std::size_t>(a.currentIndex)) - 1));
    }
    // Waits for the next card to come up, as the player does.
    void waitForCard() {
        ASSERT_GE(framesUntil([&] { return shownCard().activeInHierarchy(); }, 90), 0);
        step(40);
    }
    bool isFruit(const GameObject& card) { return card.name() == "Fruit"; }
    void dropRight() {
        waitForCard();
        GameObject& card = shownCard();
        dragOnto(card, slot(isFruit(card) ? 0 : 1));
    }
    void dropWrong() {
        waitForCard();
        GameObject& card = shownCard();
        dragOnto(card, slot(isFruit(card) ? 1 : 0));
    }
    void tapStart() { ASSERT_TRUE(tap("EpisodeCanvas/TapToStart")); }
};

TEST_F(Classification, TheOrderIsAShuffleOfEveryCard) {
    build(10);
    std::vector<int> sorted = activity().list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(Classification, TheStartButtonHidesAndTheFirstCardComesHalfASecondLater) {
    build(10);
    for (std::size_t i = 0; i < itemCount(); ++i) EXPECT_FALSE(item(i).activeSelf());
    tapStart();
    EXPECT_FALSE(shown("EpisodeCanvas/TapToStart"));
    step(28);
    EXPECT_FALSE(shownCard().activeInHierarchy());
    step(3);
    EXPECT_TRUE(shownCard().activeInHierarchy());
}

TEST_F(Classification, ARightDropPlaysCorrectFlashesTheTickForASecondAndBringsTheNextCard) {
    build(10);
    tapStart();
    GameObject* first = nullptr;
    waitForCard();
    first = &shownCard();
    dragOnto(*first, slot(isFruit(*first) ? 0 : 1));
    EXPECT_EQ(played("correct"), 1u);
    EXPECT_TRUE(shown("EpisodeCanvas/Right"));
    EXPECT_EQ(activity().RightDecisions, 1);
    step(61);
    EXPECT_FALSE(shown("EpisodeCanvas/Right"));
    EXPECT_TRUE(shownCard().activeInHierarchy());
    EXPECT_NE(&shownCard(), first);
    EXPECT_FALSE(first->activeSelf()) << "the placed card goes a second after the drop";
}

TEST_F(Classification, AWrongDropPlaysWrongFlashesTheCrossAndLeavesTheSameCard) {
    build(10);
    tapStart();
    dropWrong();
    EXPECT_EQ(played("wrong"), 1u);
    EXPECT_TRUE(shown("EpisodeCanvas/Wrong"));
    EXPECT_EQ(activity().WrongDecision, 1);
    EXPECT_EQ(activity().currentIndex, 0);
    step(61);
    EXPECT_FALSE(shown("EpisodeCanvas/Wrong"));
    EXPECT_TRUE(shownCard().activeInHierarchy());
    EXPECT_FALSE(lostPopup());
}

TEST_F(Classification, TheEighthRightDropOfTenWinsOnceWithTheWinSoundOnce) {
    build(10);
    tapStart();
    for (int i = 0; i < 7; ++i) dropRight();
    step(5);
    EXPECT_EQ(played("win"), 0u);
    dropRight();
    step();
    EXPECT_EQ(played("win"), 1u);
    ASSERT_GE(framesUntil([&] { return wonPopup(); }, 120), 0);
    EXPECT_EQ(unlocked(), 4);
    // The popup now covers the panel; the last two cards are dropped as their slots report them.
    const std::size_t ads = momentAds();
    for (int i = 0; i < 2; ++i) {
        at("Episode").sendMessage("Slotted");
        step(70);
    }
    EXPECT_EQ(played("win"), 1u);
    EXPECT_EQ(momentAds(), ads);
    EXPECT_FALSE(shown("Episode")) << "after the last card the activity switches itself off";
    EXPECT_EQ(logged("Episode is completed"), 1u);
}

TEST_F(Classification, TheSecondWrongDropLosesOnceWithTheLoseSoundOnce) {
    build(10);
    tapStart();
    dropRight();
    dropWrong();
    step(5);
    EXPECT_EQ(played("lose"), 0u);
    dropWrong();
    step();
    EXPECT_EQ(played("lose"), 1u);
    ASSERT_GE(framesUntil([&] { return lostPopup(); }, 200), 0);
    EXPECT_EQ(unlocked(), 3);
    at("Episode").sendMessage("NotSlotted");  // the popup covers the panel now
    step(200);
    EXPECT_EQ(played("lose"), 1u);
    EXPECT_EQ(activity().WrongDecision, 3);
}

TEST_F(Classification, ExactlyEightCardsStillWinOnTheLastDrop) {
    build(8);
    tapStart();
    for (int i = 0; i < 8; ++i) dropRight();
    EXPECT_FALSE(shown("Episode"));
    EXPECT_EQ(played("win"), 1u);
    EXPECT_GE(framesUntil([&] { return wonPopup(); }, 120), 0);
}

TEST_F(Classification, FewerThanEightCardsCompleteWithoutAnOutcome) {
    build(4);
    tapStart();
    for (int i = 0; i < 4; ++i) dropRight();
    EXPECT_FALSE(shown("Episode"));
    step(200);
    EXPECT_FALSE(wonPopup());
    EXPECT_FALSE(lostPopup());
}

}  // namespace
}  // namespace mg::minigame_test
