// The knee trap: whoever is tagged "enemy" and steps in is hurt, the trap springs with its sound and its camera,
// the controls go away, and the level is won 3 seconds later; the player and others set nothing off.
#include "home_fixture.h"

namespace mg::minigame_test {
namespace {

class KneeTrap : public HomeEpisode {
protected:
    void SetUp() override {
        HomeEpisode::SetUp();
        addToLevel(plainObject("t.trap", "Trap", true));
        addToLevel(plainObject("t.sprung", "SprungTrap", false));
        Json cam = plainObject("t.cam", "HurtCamera", false);
        cam["components"] = {{{"type", "Camera"}, {"fields", {{"depth", 3}}}}};
        addToLevel(cam);
        addCharacter("t.burglar", "Burglar", "enemy", Vec3(10, 0.9f, 10));
        addCharacter("t.mum", "Mum", "wife", Vec3(-10, 0.9f, 10));
        addTriggerController("kneehurt", Vec3(6, 1, 0),
                             {{"aiplayer", ref("t.burglar")}, {"trap", ref("t.trap")}, {"trap2", ref("t.sprung")},
                              {"hurtcam", ref("t.cam")}, {"gm", ref("gmObj")}, {"audioclip", ref("ep.object")}},
                             Json::array({{{"type", "AudioSource"},
                                           {"fields", {{"clip", "trap_snap"}, {"playOnAwake", false}}}}}));
        loadLevel();
        startPlay();
    }
};

TEST_F(KneeTrap, TheEnemyStepsInTheTrapSpringsAndTheLevelIsWonThreeSecondsLater) {
    moveCharacter("Burglar", Vec3(6, 1, 0));
    EXPECT_EQ(pose("Burglar"), "hurt");
    EXPECT_FALSE(controlsGiven());
    EXPECT_EQ(played("trap_snap"), 1u);
    EXPECT_FALSE(shown("Trap"));
    EXPECT_TRUE(shown("SprungTrap"));
    EXPECT_TRUE(shown("HurtCamera"));
    step(170);
    EXPECT_FALSE(wonPopup());
    EXPECT_GE(framesUntil([&] { return wonPopup(); }, 80), 0);
    EXPECT_EQ(unlocked(), 4);
}

TEST_F(KneeTrap, ThePlayerAndOthersSetNothingOff) {
    walkTo(Vec3(6, 0, 0));
    moveCharacter("Mum", Vec3(6, 1, 0.5f));
    step(300);
    EXPECT_TRUE(shown("Trap"));
    EXPECT_FALSE(shown("SprungTrap"));
    EXPECT_EQ(played("trap_snap"), 0u);
    EXPECT_FALSE(wonPopup());
    EXPECT_TRUE(controlsGiven());
}

}  // namespace
}  // namespace mg::minigame_test
