// The level select of a full campaign shows its buttons a page at a time: previous and next buttons walk the
// pages, every level is on exactly one page, and the screen opens on the page of the highlighted level.
#include "campaign_level_select.h"

#include "frontend/level_pages.h"
#include "platform/anim/animator.h"

namespace mg::frontend_test {
namespace {

// Three full pages of 15. The page ranges, the "/ 3" texts and the opening-page table below are
// written for this number and must change with it.
constexpr int kLevels = 45;

class LevelPagesScreen : public FrontEnd {
protected:
    // The assembled scene must replace the bundled one before it is opened, and the step then
    // starts its components. Tests that need a stored selection write it before calling this,
    // because the opening page depends on it.
    void openCampaignSelect(int levels = kLevels) {
        replaceScene("levelselecion", assembledLevelSelect(levels));
        open("levelselecion");
        step();
    }
    static std::string button(int level) { return "LevelCanvas/LevelButtons/Level" + std::to_string(level); }
    // The levels whose buttons are shown.
    std::vector<int> shownLevels(int levels = kLevels) const {
        std::vector<int> out;
        // Every button is looked up by path, so `levels` must match the number the screen was
        // assembled with; the four-level test passes 4 here too.
        for (int level = 1; level <= levels; ++level)
            if (shown(button(level))) out.push_back(level);
        return out;
    }
    // Both ends are included: `range(16, 30)` gives 15 levels.
    static std::vector<int> range(int first, int last) {
        std::vector<int> out;
        for (int level = first; level <= last; ++level) out.push_back(level);
        return out;
    }
    std::string pageNumber() const { return text("LevelCanvas/PageNumber"); }
    // The highlight is read from the button's enabled animator. It does not depend on the button
    // being shown, so levels on other pages can be asked about too.
    bool highlighted(int level) const { return at(button(level)).getComponent<Animator>()->enabled(); }
};

// No selection is stored here, and the screen must then highlight level 2 on the first page.
TEST_F(LevelPagesScreen, AFirstRunOpensTheFirstPageWithOnlyANextButton) {
    openCampaignSelect();
    EXPECT_EQ(shownLevels(), range(1, 15));
    EXPECT_EQ(pageNumber(), "1 / 3");
    EXPECT_FALSE(shown("LevelCanvas/PreviousPage"));
    EXPECT_TRUE(shown("LevelCanvas/NextPage"));
    EXPECT_TRUE(highlighted(2));
}

TEST_F(LevelPagesScreen, NextAndPreviousWalkThePagesAndEveryLevelIsOnOnePage) {
    openCampaignSelect();
    std::vector<int> seen = shownLevels();
    ASSERT_TRUE(tap("LevelCanvas/NextPage"));
    EXPECT_EQ(shownLevels(), range(16, 30));
    EXPECT_EQ(pageNumber(), "2 / 3");
    EXPECT_TRUE(shown("LevelCanvas/PreviousPage"));
    EXPECT_TRUE(shown("LevelCanvas/NextPage"));
    for (int level : shownLevels()) seen.push_back(level);
    ASSERT_TRUE(tap("LevelCanvas/NextPage"));
    EXPECT_EQ(shownLevels(), range(31, 45));
    EXPECT_EQ(pageNumber(), "3 / 3");
    EXPECT_FALSE(shown("LevelCanvas/NextPage"));
    // `tap` returns false for a hidden button without pressing it, so this cannot move the page
    // past the last one.
    EXPECT_FALSE(tap("LevelCanvas/NextPage"));
    for (int level : shownLevels()) seen.push_back(level);
    // The levels were gathered page by page in order, so equality with the full range rules out a
    // missing level as well as one that appears on two pages.
    EXPECT_EQ(seen, range(1, kLevels));

    ASSERT_TRUE(tap("LevelCanvas/PreviousPage"));
    ASSERT_TRUE(tap("LevelCanvas/PreviousPage"));
    EXPECT_EQ(shownLevels(), range(1, 15));
    EXPECT_FALSE(shown("LevelCanvas/PreviousPage"));
}

struct OpeningPage {
    int key;            // the stored selected level
    int firstShown;     // the first level of the page the screen opens on
    int highlighted;    // the highlighted level, 0 for none
};

class OpensOnTheHighlightedPage : public LevelPagesScreen, public ::testing::WithParamInterface<OpeningPage> {};

TEST_P(OpensOnTheHighlightedPage, TheHighlightedLevelIsOnTheFirstPageShown) {
    const OpeningPage p = GetParam();
    // Every level is unlocked, so the stored key alone decides the outcome of each case.
    settings::setInt(world, "openlevel", kLevels);
    settings::setInt(world, "key", p.key);
    openCampaignSelect();
    EXPECT_EQ(shownLevels(), range(p.firstShown, p.firstShown + 14));
    // Checks all 45 buttons, including those on hidden pages, so a second highlight elsewhere
    // would be caught. A `highlighted` of 0 matches no level and demands that none is lit.
    for (int level = 1; level <= kLevels; ++level) EXPECT_EQ(highlighted(level), level == p.highlighted) << level;
    if (p.highlighted) {
        EXPECT_TRUE(shown(button(p.highlighted)));
    }
}

// The highlighted level is the key plus one, and the pairs sit on the page borders: key 14 lights
// level 15, the last of the first page, while key 15 lights level 16 and opens the second.
INSTANTIATE_TEST_SUITE_P(Keys, OpensOnTheHighlightedPage,
                         ::testing::Values(OpeningPage{1, 1, 2}, OpeningPage{14, 1, 15},
                                           OpeningPage{15, 16, 16}, OpeningPage{29, 16, 30},
                                           OpeningPage{30, 31, 31}, OpeningPage{44, 31, 45},
                                           // After the last level nothing is highlighted: its own page.
                                           OpeningPage{45, 31, 0},
                                           // A damaged selection: the first page.
                                           OpeningPage{-4, 1, 0}, OpeningPage{99, 31, 0}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the sign is spelled out: -4 becomes "KeyMinus4".
                             return "Key" + std::string(info.param.key < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(info.param.key));
                         });

TEST_F(LevelPagesScreen, AButtonOnALaterPageChoosesItsLevel) {
    settings::setInt(world, "openlevel", 33);
    settings::setInt(world, "key", 2);
    openCampaignSelect();
    // Key 2 opens the first page, where button 33 is hidden and cannot be tapped. Two page turns
    // bring up levels 31 to 45.
    EXPECT_FALSE(tap(button(33)));
    ASSERT_TRUE(tap("LevelCanvas/NextPage"));
    ASSERT_TRUE(tap("LevelCanvas/NextPage"));
    ASSERT_TRUE(tap(button(33)));
    step();
    EXPECT_EQ(settings::getInt(world, "key"), 33);
    EXPECT_EQ(world.activeSceneName(), "characterselection");
}

TEST_F(LevelPagesScreen, LockedLevelsOnLaterPagesShowTheLock) {
    // 17 is the last unlocked level and 18 the first locked one, so the neighbours checked below
    // sit on either side of the border, both on the second page.
    settings::setInt(world, "openlevel", 17);
    settings::setInt(world, "key", 16);
    openCampaignSelect();
    EXPECT_EQ(shownLevels(), range(16, 30));
    EXPECT_EQ(sprite(button(17)), "level_17_icon");
    EXPECT_TRUE(shown(button(17) + "/Label"));
    EXPECT_EQ(sprite(button(18)), "level_locked");
    EXPECT_FALSE(shown(button(18) + "/Label"));
    EXPECT_TRUE(highlighted(17));
}

// A single page still shows its number, but has nowhere to turn to, so both page buttons stay
// hidden.
TEST_F(LevelPagesScreen, AFewLevelsFitOnOnePageWithoutPageButtons) {
    openCampaignSelect(4);
    EXPECT_EQ(shownLevels(4), range(1, 4));
    EXPECT_EQ(pageNumber(), "1 / 1");
    EXPECT_FALSE(shown("LevelCanvas/PreviousPage"));
    EXPECT_FALSE(shown("LevelCanvas/NextPage"));
}

// Positions and pages count from 0, unlike the screen: level 16 is position 15 on page 1, which
// the player sees as "2 / 3". The position is signed so that it can lie before the first button.
struct PageCase {
    long long position;
    std::size_t count;
    int perPage;
    int page;
};

TEST(LevelPageArithmetic, APositionFallsOnItsPageAndOutsidePositionsOnTheNearestEnd) {
    // Inside the list the page is the position divided by the page size: 14 / 15 gives 0 and 44 /
    // 15 gives 2. Position 1000 of 46 falls back to page 3, the last of four. No buttons, or a
    // page size of 0, gives page 0.
    const PageCase cases[] = {
        {0, 45, 15, 0}, {14, 45, 15, 0}, {15, 45, 15, 1}, {44, 45, 15, 2}, {45, 45, 15, 2},
        {-3, 45, 15, 0}, {1000, 46, 15, 3}, {3, 0, 15, 0}, {3, 10, 0, 0},
    };
    for (const PageCase& c : cases)
        EXPECT_EQ(pageOfButton(c.position, c.count, c.perPage), c.page)
            << c.position << " of " << c.count << " by " << c.perPage;
    // A partly filled page counts as a whole one, so 46 buttons need 4 pages. The count never
    // drops below 1, even for an empty list or a page size of 0.
    EXPECT_EQ(pageCount(45, 15), 3);
    EXPECT_EQ(pageCount(46, 15), 4);
    EXPECT_EQ(pageCount(0, 15), 1);
    EXPECT_EQ(pageCount(7, 0), 1);
}

}  // namespace
}  // namespace mg::frontend_test
