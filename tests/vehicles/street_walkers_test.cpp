// Characters walking through zones: a boy (tagged "b") slips at the peel and is swapped for his falling version;
// at the school gate the boy ("b") and the girl ("g") vanish and the bus ("boxx") switches the gate off; at the
// red crossing a walker tagged "ped" stops and stands, and others walk on.
#include "action_fixture.h"
#include "mission/nm_move_to_des.h"
#include "platform/nav/nav_mesh_agent.h"

namespace mg::action_test {
namespace street_walkers_cases {

constexpr Vec3 kZone{-6, 1, 0};
// 8 units along z from kZone, so props placed here start clear of the trigger and enter it when a
// test moves them.
constexpr Vec3 kOutside{-6, 1, 8};

class Slip : public ActionLevel {
protected:
    void SetUp() override {
        ActionLevel::SetUp();
        addToLevel(plainObject("ep.walking", "WalkingBoy"));
        addToLevel(plainObject("ep.falling", "FallingBoy", false));
        // The boy who enters the zone is a separate prop; the swap acts on WalkingBoy and
        // FallingBoy, the two objects the zone's fields refer to.
        addToLevel(taggedProp("ep.boy", "Boy", "b", kOutside));
        addToLevel(taggedProp("ep.girl", "Girl", "g", kOutside + Vec3(2, 0, 0)));
        addToLevel(triggerObject("ep.zone", "Peel", kZone, "slip", {{"sliperplayer", ref("ep.falling")}, {"walkingplayer", ref("ep.walking")}}));
        loadLevel();
        startPlay();
    }
};

TEST_F(Slip, TheBoyReachingThePeelIsSwappedForHisFallingVersion) {
    moveProp("Boy", kZone);
    EXPECT_FALSE(shown("WalkingBoy"));
    EXPECT_TRUE(shown("FallingBoy"));
}

TEST_F(Slip, TheGirlAndThePlayerDoNotSlip) {
    moveProp("Girl", kZone);
    moveProp("Girl", kOutside);
    walkTo(kZone);
    EXPECT_TRUE(shown("WalkingBoy"));
    EXPECT_FALSE(shown("FallingBoy"));
}

class SchoolGate : public ActionLevel {
protected:
    void SetUp() override {
        ActionLevel::SetUp();
        addToLevel(taggedProp("ep.boy", "Boy", "b", kOutside));
        addToLevel(taggedProp("ep.girl", "Girl", "g", kOutside + Vec3(2, 0, 0)));
        addToLevel(taggedProp("ep.bus", "Bus", "boxx", kOutside + Vec3(-2, 0, 0)));
        addToLevel(triggerObject("ep.zone", "Gate", kZone, "setoff", {{"boy", ref("ep.boy")}, {"girl", ref("ep.girl")}}));
        loadLevel();
        startPlay();
    }
};

TEST_F(SchoolGate, TheBoyAndTheGirlVanishAsTheyWalkIn) {
    moveProp("Boy", kZone);
    EXPECT_FALSE(shown("Boy"));
    // The girl is still there after the boy's entry, so one arrival does not hide both.
    EXPECT_TRUE(shown("Girl"));
    moveProp("Girl", kZone);
    EXPECT_FALSE(shown("Girl"));
    EXPECT_TRUE(shown("Gate"));
}

// The edge-case list: a collider tagged "boxx" switches the zone off, so later entries are not seen.
TEST_F(SchoolGate, TheBusLeavingSwitchesTheGateOffSoLaterArrivalsStay) {
    moveProp("Bus", kZone);
    EXPECT_FALSE(shown("Gate"));
    EXPECT_TRUE(shown("Bus"));
    // The same move hides the boy in the test above; here the gate object is inactive, so his
    // entry has no effect.
    moveProp("Boy", kZone);
    EXPECT_TRUE(shown("Boy"));
}

TEST_F(SchoolGate, ThePlayerWalkingThroughChangesNothing) {
    walkTo(kZone);
    EXPECT_TRUE(shown("Boy"));
    EXPECT_TRUE(shown("Girl"));
    EXPECT_TRUE(shown("Gate"));
}

// A walker on the navigation mesh heading through the crossing toward (-6, 0, -10).
Json walker(const std::string& id, const std::string& name, const std::string& tag, float x) {
    Json o = plainObject(id, name);
    o["tag"] = tag;
    o["position"] = {x, 0, 8};
    // Two looping states with no transitions between them; Walk is the pose the dog still holds at
    // the end of the test, HumanoidIdle the one the kid is stopped in.
    Json controller = {{"parameters", {{{"name", "x"}, {"type", "float"}}, {{"name", "y"}, {"type", "float"}}}},
                       {"layers", {{{"name", "Base"}, {"states", {{{"name", "Walk"}, {"loop", true}}, {{"name", "HumanoidIdle"}, {"loop", true}}}}}}}};
    // The box is 1.8 high and centred at 0.9, so its bottom sits at the walker's origin; the body
    // is kinematic and without gravity, so physics forces do not move it.
    o["components"] = {{{"type", "Collider"}, {"fields", {{"size", {0.5, 1.8, 0.5}}, {"center", {0, 0.9, 0}}}}},
                       {{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}, {"useGravity", false}}}},
                       {{"type", "NavMeshAgent"}, {"fields", {{"speed", 3}}}},
                       {{"type", "Animator"}, {"fields", {{"controller", controller}}}},
                       {{"type", "NM_MoveToDes"}, {"fields", {{"goal", Json{{"ref", id + ".goal"}}}}}}};
    return o;
}

class RedCrossing : public ActionLevel {
protected:
    void SetUp() override {
        ActionLevel::SetUp();
        for (auto [id, name, tag, x] : {std::tuple{"ep.kid", "Kid", "ped", -6.0f}, std::tuple{"ep.dog", "Dog", "Untagged", -9.0f}}) {
            // The id has to follow the pattern walker() uses for its goal field: ep.kid heads for
            // ep.kid.goal.
            Json goal = plainObject(std::string(id) + ".goal", std::string(name) + "Goal");
            goal["position"] = {x, 0, -10};
            addToLevel(goal);
            addToLevel(walker(id, name, tag, x));
        }
        Json crossing = triggerObject("ep.zone", "Crossing", Vec3(-7.5f, 1, 0), "stop_kids", Json::object());
        // Centred at x = -7.5 and 6 wide, the zone spans x from -10.5 to -4.5, so the paths at -6
        // and -9 both cross it and the tag decides who stops.
        crossing["components"][0]["fields"]["size"] = {6, 2, 2};
        addToLevel(crossing);
        loadLevel();
        startPlay();
    }
};

TEST_F(RedCrossing, AWalkerTaggedPedStopsAndStandsAtTheCrossingWhileOthersWalkOn) {
    // At speed 3 and 60 steps a second, 300 steps allow at most 15 units; the kid needs about 7 to
    // get from z = 8 to the zone's near edge at z = 1.
    step(300);
    const Vec3 kid = at("Kid").position();
    // The boxes touch at about z = 1.25 (zone half-depth 1 plus walker half-depth 0.25), which is
    // inside the 1.5 allowed.
    EXPECT_NEAR(kid.z, 0, 1.5f) << "the kid stopped at the crossing";
    EXPECT_FALSE(at("Kid").getComponent<NM_MoveToDes>()->enabled());
    EXPECT_EQ(pose("Kid"), "HumanoidIdle");
    // Two more seconds, worth 6 units at walking speed, so a kid still moving would break the
    // tolerance below.
    step(120);
    EXPECT_NEAR(at("Kid").position().z, kid.z, 1e-3) << "and stays there";
    EXPECT_LT(at("Dog").position().z, -5) << "the dog walked on";
    EXPECT_EQ(pose("Dog"), "Walk");
}

}  // namespace street_walkers_cases
}  // namespace mg::action_test
