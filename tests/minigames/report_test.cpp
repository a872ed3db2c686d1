// The report: shown as the episode begins; 3 seconds after its controller is created the controls come back and
// the report goes.
#include "minigame_fixture.h"

namespace mg::minigame_test {
namespace {

class Report : public MinigameLevel {
protected:
    void SetUp() override {
        MinigameLevel::SetUp();
        addToCanvas(plainObject("r.report", "BabyReport"));
        addController("report", "ep.ctl", {{"babyrep", ref("r.report")}, {"gm", ref("gmObj")}}, false);
        loadLevel();
        startPlay();
    }
};

TEST_F(Report, TheControlsComeBackAndTheReportGoesThreeSecondsAfterItBegins) {
    game().hudPopupManager->onhideControl();
    step();
    ASSERT_FALSE(controlsGiven());
    at("Episode").setActive(true);
    step(178);
    EXPECT_TRUE(shown("EpisodeCanvas/BabyReport"));
    EXPECT_FALSE(controlsGiven());
    step(3);
    EXPECT_FALSE(shown("EpisodeCanvas/BabyReport"));
    EXPECT_TRUE(controlsGiven());
}

}  // namespace
}  // namespace mg::minigame_test
