// Trigger enter / stay / exit: order, delivery to both objects, objects leaving the simulation, time scale 0.
#include "physics_fixture.h"

using namespace mg;
using namespace mg::test;

namespace {

// Drives a trigger volume and the objects that cross it, and checks the exact order of the events
// they receive. Loggers attached with logOn write strings such as "zone:triggerEnter:Mover"
// (listener, event, other side) into one shared journal. A test changes the world, runs whole
// steps and compares the journal, often clearing it in between to look at one phase alone. SetUp
// builds the pair most tests use; a table then tries each kind of visitor against a volume without
// a body, and the closing tests cover pairs that must stay silent and physics installed late.
class TriggerEvents : public PhysicsTest {
protected:
    // A trigger volume 2 units wide at the origin and a body left of it.
    void SetUp() override {
        PhysicsTest::SetUp();
        // The zone spans x = -1 to 1 and the mover -3.25 to -2.75, so nothing overlaps until a
        // test moves one of them.
        zone = &boxObject("Zone", Vec3(0, 0, 0), Vec3(2, 2, 2), true);
        logOn(*zone, "zone");
        mover = &boxObject("Mover", Vec3(-3, 0, 0), Vec3(0.5f, 0.5f, 0.5f));
        // The zone has no Rigidbody, so this one is what makes the pair report: two static
        // colliders stay silent, as the WhichPairs table shows.
        rb = &body(*mover);
        logOn(*mover, "mover");
    }
    // Places the mover inside the zone and runs one step (its enter).
    void enterZone() {
        // Clearing afterwards drops both enter lines, so a caller's next step begins with stays,
        // or with an exit if it takes one side away.
        mover->setPosition(Vec3(0, 0, 0));
        steps(1);
        journal().clear();
    }
    GameObject* zone = nullptr;
    GameObject* mover = nullptr;
    Rigidbody* rb = nullptr;
};

TEST_F(TriggerEvents, BodyMovedThroughVolumeGetsEnterThenStaysThenExitOnBothSides) {
    rb->setVelocity(Vec3(5, 0, 0));  // 0.1 per step: 60 steps cross from x=-3 to x=+3
    steps(60);
    const std::vector<std::string> f = folded();
    // Fatal on failure, because the lines below index the first four entries and the last two.
    ASSERT_GE(f.size(), 6u) << ::testing::PrintToString(f);
    EXPECT_EQ(f[0], "zone:triggerEnter:Mover");
    EXPECT_EQ(f[1], "mover:triggerEnter:Zone");
    // Stays alternate zone/mover every step while inside.
    EXPECT_EQ(f[2], "zone:triggerStay:Mover");
    EXPECT_EQ(f[3], "mover:triggerStay:Zone");
    // The exits are read from the back, so the check does not depend on how many entries the stays
    // leave in between.
    EXPECT_EQ(f[f.size() - 2], "zone:triggerExit:Mover");
    EXPECT_EQ(f.back(), "mover:triggerExit:Zone");
    EXPECT_EQ(countOf("zone:triggerEnter:Mover"), 1);
    EXPECT_EQ(countOf("zone:triggerExit:Mover"), 1);
    // Inside for (2 + 0.5) / 0.1 = 25 steps, give or take the contact offset at both edges.
    EXPECT_NEAR(countOf("zone:triggerStay:Mover"), 24, 2);
    // The first step inside delivers the enter, which leaves about 24 of the 25 for stays. The
    // zone's count may vary with the contact offset, but both sides must agree exactly.
    EXPECT_EQ(countOf("zone:triggerStay:Mover"), countOf("mover:triggerStay:Zone"));
}

TEST_F(TriggerEvents, MovingTheVolumeOverAStillBodyEntersAndLeavesIt) {
    // Here the side without a body moves. The first step gives the enters and the second the
    // stays; moving the zone back then needs one step for the exits.
    zone->setPosition(Vec3(-3, 0, 0));  // onto the mover
    steps(2);
    EXPECT_EQ(journal(), (std::vector<std::string>{"zone:triggerEnter:Mover", "mover:triggerEnter:Zone",
                                                   "zone:triggerStay:Mover", "mover:triggerStay:Zone"}));
    journal().clear();
    zone->setPosition(Vec3(0, 0, 0));
    steps(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"zone:triggerExit:Mover", "mover:triggerExit:Zone"}));
}

TEST_F(TriggerEvents, StayArrivesEveryStepWhileNothingMoves) {
    enterZone();
    steps(50);
    EXPECT_EQ(countOf("zone:triggerStay:Mover"), 50);
    EXPECT_EQ(countOf("mover:triggerStay:Zone"), 50);
    // 50 steps times two listeners make 100 lines, so the total rules out any event besides the
    // stays counted above.
    EXPECT_EQ(journal().size(), 100u) << "no enter or exit while still inside";
}

TEST_F(TriggerEvents, ObjectDeactivatedInsideGivesTheVolumeAnExitAndItselfNothing) {
    enterZone();
    // The inactive mover hears nothing, not even its own exit. Three steps run, so an exit
    // repeated on a later step would show up in the journal.
    mover->setActive(false);
    steps(3);
    EXPECT_EQ(journal(), (std::vector<std::string>{"zone:triggerExit:Mover"}));
    journal().clear();
    // The earlier contact is forgotten: switching the mover on again inside the zone counts as a
    // new enter for both sides, not as a stay.
    mover->setActive(true);
    steps(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"zone:triggerEnter:Mover", "mover:triggerEnter:Zone"}));
}

TEST_F(TriggerEvents, VolumeDeactivatedAroundABodyGivesTheBodyAnExit) {
    enterZone();
    // The mirror of the case before: whichever side is switched off, only the side still active
    // gets the exit.
    zone->setActive(false);
    steps(2);
    EXPECT_EQ(journal(), (std::vector<std::string>{"mover:triggerExit:Zone"}));
}

TEST_F(TriggerEvents, ObjectDestroyedInsideGivesTheVolumeAnExitWhenItGoes) {
    enterZone();
    // Destruction waits for the end of the frame, so this step still delivers a stay to both
    // sides. The mover gets no exit of its own, and the three steps afterwards must add nothing.
    world.destroy(*mover);
    steps(1);  // the exit comes with the destruction at the end of this frame, before the object is released
    EXPECT_EQ(journal(), (std::vector<std::string>{"zone:triggerStay:Mover", "mover:triggerStay:Zone",
                                                   "zone:triggerExit:Mover"}));
    journal().clear();
    steps(3);
    EXPECT_TRUE(journal().empty());
}

TEST_F(TriggerEvents, DeactivatedThenDestroyedBeforeTheNextStepStillGivesOneExit) {
    enterZone();
    // Deactivation takes the mover out before the step, so unlike a plain destroy no stay comes
    // first. The destruction that follows must not report the same exit a second time.
    mover->setActive(false);
    world.destroy(*mover);
    steps(3);
    EXPECT_EQ(journal(), (std::vector<std::string>{"zone:triggerExit:Mover"}));
}

TEST_F(TriggerEvents, ColliderComponentDestroyedInsideGivesAnExitToBothLiveObjects) {
    enterZone();
    // Only the component goes; the mover object lives on and its logger still works, so it
    // receives an exit too. The stays come first because the collider is still there during the
    // step.
    world.destroy(*mover->getComponent<Collider>());
    steps(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"zone:triggerStay:Mover", "mover:triggerStay:Zone",
                                                   "zone:triggerExit:Mover", "mover:triggerExit:Zone"}));
    journal().clear();
    steps(2);
    EXPECT_TRUE(journal().empty());
}

TEST_F(TriggerEvents, ColliderComponentDisabledInsideGivesAnExit) {
    enterZone();
    // Disabling already counts in the next step, so no stays precede the exits, whereas destroying
    // the component lets one more pair through.
    mover->getComponent<Collider>()->setEnabled(false);
    steps(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"zone:triggerExit:Mover", "mover:triggerExit:Zone"}))
        << "the object stays active, so both sides hear of it";
}

TEST_F(TriggerEvents, TimeScaleZeroStepsNothingAndResumingContinuesWithStays) {
    rb->setVelocity(Vec3(5, 0, 0));
    world.setTimeScale(0);
    // At 0.1 per step the mover would travel 10 units in these 100 frames, right through the zone,
    // so an unchanged position and a step count of 0 show that no simulation step ran.
    steps(100);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(mover->position(), Vec3(-3, 0, 0));
    EXPECT_EQ(physics.stepCount(), 0);

    world.setTimeScale(1);
    // Stopped first, so that the mover stays inside the zone once it is placed there.
    rb->setVelocity(Vec3(0));
    mover->setPosition(Vec3(0, 0, 0));
    // Delivers the enters before the pause. After resuming, a stay and not a second enter proves
    // that the contact was remembered while time stood still.
    steps(1);
    world.setTimeScale(0);
    journal().clear();
    steps(10);
    EXPECT_TRUE(journal().empty()) << "no stays while paused";
    world.setTimeScale(1);
    steps(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"zone:triggerStay:Mover", "mover:triggerStay:Zone"}));
}

TEST_F(TriggerEvents, DeliveredToEveryComponentOfTheObjectIncludingDisabledOnes) {
    // Two loggers on one object: the zone's lines come in the order the loggers were added, and
    // all of them before the mover's line.
    ContactLog& second = logOn(*zone, "zone2");
    second.setEnabled(false);
    enterZone();
    steps(1);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"zone:triggerStay:Mover", "zone2:triggerStay:Mover", "mover:triggerStay:Zone"}));
}

// Throws on every event: the others must still hear of it.
class Throws : public Component {
public:
    void onTriggerEnter(Collider&) override { throw MissingReference("target"); }
};

TEST_F(TriggerEvents, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    auto& o = world.createObject("Thrower");
    // Added before the logger, so the throwing handler has its turn first; an exception that
    // escaped would cost the "thrower" line its place in the journal. The object keeps its default
    // position, which lies inside the zone.
    o.addComponent<Throws>();
    box(o, Vec3(0.5f), false);
    body(o);
    logOn(o, "thrower");
    steps(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"zone:triggerEnter:Thrower", "thrower:triggerEnter:Zone"}));
    EXPECT_TRUE(world.log().contains("onTriggerEnter"));
    EXPECT_TRUE(world.log().contains("missing reference"));
}

// Switches the other side off from inside its enter handler.
class SwitchesOtherOff : public Component {
public:
    void onTriggerEnter(Collider& other) override { other.gameObject().setActive(false); }
};

TEST_F(TriggerEvents, AHandlerThatSwitchesTheOtherSideOffDeliversItsExitAtTheNextStep) {
    // Added after the zone's logger, which therefore still records the enter. The mover is then
    // inactive before its own turn comes, so its enter is dropped, and only the zone gets the exit
    // one step later.
    zone->addComponent<SwitchesOtherOff>();
    mover->setPosition(Vec3(0, 0, 0));
    steps(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"zone:triggerEnter:Mover"}));
    journal().clear();
    steps(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"zone:triggerExit:Mover"}));
}

TEST_F(TriggerEvents, PairsAreDeliveredInTheOrderTheirCollidersWereCreated) {
    // Created after the mover, so the pair (zone, late) sorts after (zone, mover) whatever Bullet's order.
    GameObject& late = boxObject("Late", Vec3(0.5f, 0, 0), Vec3(0.5f));
    body(late);
    // The mover now spans x = -0.75 to -0.25 and Late 0.25 to 0.75: both lie inside the zone
    // without touching each other, so no collision line mixes in. Late has no logger, hence the
    // single line for its pair.
    mover->setPosition(Vec3(-0.5f, 0, 0));
    steps(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"zone:triggerEnter:Mover", "mover:triggerEnter:Zone",
                                                   "zone:triggerEnter:Late"}));
}

TEST_F(TriggerEvents, ChangingIsTriggerWhileTouchingLeavesAsOneKindAndEntersAsTheOther) {
    enterZone();
    // The overlap itself does not change, only its kind. One step must close the trigger contact
    // on both sides before it opens the collision contact, so a listener never sees the new kind
    // while the old one is still open.
    zone->getComponent<Collider>()->isTrigger = false;
    rb->setVelocity(Vec3(0));
    steps(1);
    ASSERT_GE(journal().size(), 4u);
    EXPECT_EQ(journal()[0], "zone:triggerExit:Mover");
    EXPECT_EQ(journal()[1], "mover:triggerExit:Zone");
    EXPECT_EQ(journal()[2], "zone:collisionEnter:Mover");
    EXPECT_EQ(journal()[3], "mover:collisionEnter:Zone");
}

// ---------------------------------------------------------------- which pairs report events

enum class Visitor { DynamicBody, KinematicBody, Character, StaticCollider, StaticTrigger, TriggerOnBodyChild };

struct PairCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    Visitor visitor;
    bool reports;
};

// PhysicsTest already derives from the test base class, so only the parameter interface is mixed
// in; TestWithParam would bring that base in a second time.
class WhichPairs : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(WhichPairs, StaticTriggerVolumeReportsOnlyWhenTheOtherSideHasABody) {
    const PairCase& p = GetParam();
    GameObject& zone = boxObject("Zone", Vec3(0), Vec3(2), true);
    logOn(zone, "zone");
    GameObject* visitor = nullptr;
    switch (p.visitor) {
        case Visitor::DynamicBody:
            visitor = &boxObject("Visitor", Vec3(0), Vec3(0.5f));
            body(*visitor);
            break;
        case Visitor::KinematicBody:
            visitor = &boxObject("Visitor", Vec3(0), Vec3(0.5f));
            body(*visitor).isKinematic = true;
            break;
        // The capsule's middle sits 1 above the object's position, so y = -1 centres it on the
        // zone. No Rigidbody is added: a character reports without one.
        case Visitor::Character: visitor = &character("Visitor", Vec3(0, -1, 0)).gameObject(); break;
        case Visitor::StaticCollider: visitor = &boxObject("Visitor", Vec3(0), Vec3(0.5f)); break;
        case Visitor::StaticTrigger: visitor = &boxObject("Visitor", Vec3(0), Vec3(0.5f), true); break;
        case Visitor::TriggerOnBodyChild: {
            // The carrier's own box is 10 units up, clear of the zone; only the child is placed
            // inside. The child has no body itself and reports through its parent's, even though
            // both sides are triggers.
            GameObject& carrier = boxObject("Carrier", Vec3(0, 10, 0), Vec3(0.5f));
            body(carrier);
            visitor = &world.createObject("Visitor", &carrier);
            visitor->setPosition(Vec3(0));
            box(*visitor, Vec3(0.5f), true);
            break;
        }
    }
    logOn(*visitor, "visitor");
    // Three steps give one enter and two stays.
    steps(3);
    if (p.reports) {
        EXPECT_EQ(countOf("zone:triggerEnter:Visitor"), 1) << ::testing::PrintToString(journal());
        EXPECT_EQ(countOf("visitor:triggerEnter:Zone"), 1);
        EXPECT_EQ(countOf("zone:triggerStay:Visitor"), 2);
    } else {
        EXPECT_TRUE(journal().empty()) << ::testing::PrintToString(journal());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WhichPairs,
                         ::testing::Values(PairCase{"DynamicBody", Visitor::DynamicBody, true},
                                           PairCase{"KinematicBody", Visitor::KinematicBody, true},
                                           PairCase{"CharacterController", Visitor::Character, true},
                                           PairCase{"TriggerOnAChildOfABody", Visitor::TriggerOnBodyChild, true},
                                           PairCase{"StaticCollider", Visitor::StaticCollider, false},
                                           PairCase{"StaticTrigger", Visitor::StaticTrigger, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, OverlappingStaticSolidCollidersReportNothing) {
    GameObject& a = boxObject("A", Vec3(0), Vec3(2));
    // A spans x = -1 to 1 and B -0.5 to 1.5, so they do overlap; the silence comes from neither
    // having a body.
    GameObject& b = boxObject("B", Vec3(0.5f, 0, 0), Vec3(2));
    logOn(a, "a");
    logOn(b, "b");
    steps(3);
    EXPECT_TRUE(journal().empty());
}

TEST_F(PhysicsTest, CollidersOfOneBodyDoNotReportEachOther) {
    GameObject& car = boxObject("Car", Vec3(0, 5, 0), Vec3(2, 1, 4));
    body(car);
    GameObject& door = world.createObject("Door", &car);
    // The door spans x = 0.9 to 1.1 in the car's space and the car's box ends at 1, so the two
    // overlap. Both belong to the car's Rigidbody, which is why not even the trigger reports.
    door.setLocalPosition(Vec3(1, 0, 0));
    box(door, Vec3(0.2f, 1, 1), true);
    logOn(car, "car");
    logOn(door, "door");
    steps(3);
    EXPECT_TRUE(journal().empty());
}

TEST_F(PhysicsTest, ColliderAddedBeforeThePhysicsSystemIsRegisteredWhenItIsInstalled) {
    // A separate world, without physics until installPhysics below. The logger still writes to
    // this fixture's journal.
    World other;
    GameObject& zone = other.createObject("Zone");
    auto& c = zone.addComponent<Collider>();
    c.isTrigger = true;
    c.size = Vec3(2);
    logOn(zone, "zone");
    GameObject& visitor = other.createObject("Visitor");
    visitor.addComponent<Collider>().size = Vec3(0.5f);
    visitor.addComponent<Rigidbody>().useGravity = false;
    PhysicsSystem& p = installPhysics(other);
    EXPECT_EQ(&installPhysics(other), &p) << "installing twice keeps the first system";
    // Each collider is registered once, although installPhysics has run twice by now.
    EXPECT_EQ(p.colliderCount(), 2u);
    other.step(kStep);
    EXPECT_EQ(journal(), (std::vector<std::string>{"zone:triggerEnter:Visitor"}));
}

}  // namespace
