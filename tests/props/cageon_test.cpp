// The cage trap: won once the suspect is caged with the player clear of the cage, lost when the player walks in.
#include "props_fixture.h"

using namespace mg;
using namespace mg::props_test;

namespace {

// The trap stands at (10, 1, 0) and the suspect starts far off at (20, 1, 20), so nothing is caged
// until a test moves him.
class CageTrap : public PropsLevel {
protected:
    void SetUp() override {
        PropsLevel::SetUp();
        // Each id serves as the object's name too, which is what shown() is asked for later. These
        // start hidden, whereas the music starts shown because winning has to switch it off.
        for (const char* id : {"cageEventCam", "laugh", "moral", "cage"}) addToLevel(plainObject(id, id, false));
        addToLevel(plainObject("music", "music"));
        Json suspect = plainObject("suspect", "Suspect");
        suspect["position"] = {20, 1, 20};
        addToLevel(suspect);
        addToLevel(triggerObject("trap", "CageTrap", Vec3(10, 1, 0), "cageon",
                 {{"cubep", ref("trap")},
                  {"pedop", ref("suspect")},
                  {"mplayer", ref("player")},
                  {"eventcam", ref("cageEventCam")},
                  {"laugh", ref("laugh")},
                  {"moral", ref("moral")},
                  {"gameplaymusic", ref("music")},
                  {"cage", ref("cage")}}));
        addButton("dropCage", "DropCage", "trap", "cageon", "cageoon");
    }
};

TEST_F(CageTrap, TheSuspectCagedWithThePlayerTwoUnitsAwayIsNoSuccessYet) {
    loadLevel();
    startPlay();
    // Half a unit from the centre of the trap, which counts as caged; the tests differ in where
    // the player stands.
    at("Suspect").setPosition(Vec3(10.5f, 1, 0));
    putPlayer(Vec3(12, 1, 0), 30);
    EXPECT_FALSE(shown("cageEventCam"));
    // Waits as long as the winning test does before its popup check, so a win that was merely late
    // would be noticed.
    step(90);
    EXPECT_FALSE(wonPopup());
}

TEST_F(CageTrap, TheSuspectCagedWithThePlayerClearWinsOnceAndShowsTheClosingScene) {
    loadLevel();
    startPlay();
    // Only the difference counts, as starting play may already have reported some.
    const std::size_t before = momentAds();
    at("Suspect").setPosition(Vec3(10.5f, 1, 0));
    // Four units from the trap is clear of it, where two units were not.
    putPlayer(Vec3(14, 1, 0), 2);
    EXPECT_TRUE(shown("cageEventCam"));
    EXPECT_FALSE(shown("music"));
    EXPECT_TRUE(shown("laugh"));
    EXPECT_TRUE(shown("moral"));
    // The closing scene shows at once, but the popup is looked for only 90 steps later, or 1.5
    // seconds.
    step(90);
    EXPECT_TRUE(wonPopup());
    EXPECT_EQ(momentAds() - before, 1u) << "reported once although the condition held every frame";
}

TEST_F(CageTrap, ThePlayerWalkingIntoTheCageFailsEvenWithTheSuspectCaged) {
    loadLevel();
    startPlay();
    at("Suspect").setPosition(Vec3(10.5f, 1, 0));
    // The player stands half a unit from the centre; with the suspect caged as in the winning
    // test, the player's position decides the result.
    putPlayer(Vec3(10, 1, 0.5f), 3);
    step(150);
    EXPECT_TRUE(lostPopup());
}

TEST_F(CageTrap, APasserByTaggedPedStayingInTheCageWinsWithTheEventCamera) {
    Json ped = plainObject("ped", "Ped");
    ped["tag"] = "ped";
    ped["position"] = {30, 1, 30};
    // The collider lets the trap notice the ped, and without gravity the body keeps the height it
    // is put at.
    ped["components"] = {{{"type", "Collider"}, {"fields", {{"shape", "Sphere"}, {"radius", 0.3}}}},
                         {{"type", "Rigidbody"}, {"fields", {{"useGravity", false}}}}};
    addToLevel(ped);
    loadLevel();
    startPlay();
    const std::size_t before = momentAds();
    // The suspect stays at his distant start, so this outcome comes from the ped alone.
    at("Ped").setPosition(Vec3(10, 1, 0.6f));
    step(30);
    EXPECT_TRUE(shown("cageEventCam"));
    EXPECT_FALSE(shown("laugh")) << "only the caged suspect brings the laugh";
    step(60);
    EXPECT_TRUE(wonPopup());
    EXPECT_EQ(momentAds() - before, 1u);
}

TEST_F(CageTrap, TheCageButtonDropsTheCage) {
    loadLevel();
    startPlay();
    // Calls the component's "cageoon" operation through the button, with nobody near the trap.
    ASSERT_TRUE(press("DropCage"));
    EXPECT_TRUE(shown("cage"));
}

}  // namespace
