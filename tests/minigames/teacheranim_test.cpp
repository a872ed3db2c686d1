// The teacher's animation: the trigger "a" on her own animator 5 seconds after the episode begins.
#include "minigame_fixture.h"

namespace mg::minigame_test {
namespace {

// Gives the teacher's own object both the animator and the component, and loads it inactive. The 5
// seconds therefore run from the moment a test turns her on, not from loading.
class TeacherAnimation : public MinigameLevel {
protected:
    void SetUp() override {
        MinigameLevel::SetUp();
        Json teacher = animatedModel("ta.teacher", "Teacher", {"a"});
        teacher["active"] = false;
        teacher["components"].push_back({{"type", "teacheranim"}});
        addToLevel(teacher);
        loadLevel();
        startPlay();
    }
};

TEST_F(TeacherAnimation, HerAnimationStartsFiveSecondsAfterTheEpisodeBegins) {
    at("Teacher").setActive(true);
    // 5 seconds are 300 frames: at rest after 298, started by 301.
    step(298);
    EXPECT_EQ(pose("Teacher"), "Rest");
    step(3);
    EXPECT_EQ(pose("Teacher"), "a");
}

TEST_F(TeacherAnimation, WithoutAnAnimatorNothingHappensAndNothingIsLogged) {
    GameObject& bare = world.createObject("Bare", &at("Teacher").root());
    // Turned off before the component is added, so that it begins after the errors have been
    // counted.
    bare.setActive(false);
    bare.addComponent(*Registry::global().find("teacheranim"));
    const std::size_t errors = world.errorCount();
    bare.setActive(true);
    step(400);
    EXPECT_EQ(world.errorCount(), errors);
}

}  // namespace
}  // namespace mg::minigame_test
