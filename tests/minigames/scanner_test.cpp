// The scanner episodes: the scan set-up shows when the volume is entered, seven presses of the scan button fill
// the meter that never drains, and a complete scan (strictly above 0.95) offers the decision (humanscan,
// scancontrols2) or wins after 3 seconds (scancontrols). humanscan's reject loses and its clear lets the episode
// go on; scancontrols2's decisions are the other way round.
#include "panel_fixture.h"
#include "minigames/scanner_controller.h"

using namespace mg;
using namespace mg::panel_test;

namespace {

// Runs three scanner controllers through one shared level: addScanner builds it for the class
// named, enterBooth loads it and walks the player in, and pressScan fills the meter. The
// parameterised tests check what all three have in common, the decision table checks how two of
// them end, and the single tests check what belongs to one controller. The order matters: the
// controller notices a full meter in a frame after the press, so tests step once between the last
// press and any look at the buttons. Outcomes are read from the popups, the saved open level and
// the count of ads.
const Vec3 kBooth{6, 1, 0};

class Scanner : public PanelLevel {
protected:
    // A scanner controller of class `type` at kBooth with every object its fields name.
    void addScanner(const std::string& type) {
        // These fields are shared by the three controllers; the blocks below add those that belong
        // to one or two of them.
        Json fields = {{"scancam", {{"ref", "sc.cam"}}},         {"Mask", {{"ref", "sc.meter"}}},
                       {"scansystem", {{"ref", "sc.system"}}},   {"scanobj", {{"ref", "sc.scanner"}}},
                       {"btnscan", {{"ref", "sc.scan"}}},        {"gm", {{"ref", "gmObj"}}},
                       {"nav", {{"ref", "sc.nav"}}}};
        if (type != "scancontrols") {
            fields["dummy"] = {{"ref", "sc.dummy"}};
            fields["btnreject"] = {{"ref", "sc.reject"}};
            fields["btnclear"] = {{"ref", "sc.clear"}};
        }
        if (type == "humanscan") {
            fields["aidummy"] = {{"ref", "sc.waiting"}};
            fields["aidummy2"] = {{"ref", "sc.walkingOn"}};
        }
        if (type == "scancontrols") {
            fields["dumpl"] = {{"ref", "sc.figure"}};
            fields["dumcar"] = {{"ref", "sc.scannedCar"}};
            fields["plcar"] = {{"ref", "sc.playerCar"}};
        }
        addToLevel(triggerObject("sc.booth", "ScanBooth", kBooth, type, fields));
        // The camera starts hidden and the arrow below starts shown, the reverse of what the
        // controller sets when play begins, so a test can tell that it did so.
        Json cam = plainObject("sc.cam", "ScanCam", false);
        cam["components"] = {{{"type", "Camera"}}};
        Json dummy = plainObject("sc.dummy", "ScanDummy");
        // The model has one state and no transition that could use up the trigger, so "scan" stays
        // set and can still be read after the decision.
        dummy["components"] = {{{"type", "Animator"},
                                {"fields", {{"controller", {{"parameters", {{{"name", "scan"}, {"type", "trigger"}}}},
                                                            {"layers", {{{"name", "Base"}, {"states", {{{"name", "Stand"}}}}}}}}}}}}};
        // The whole cast is placed for every controller; objects that a class has no field for
        // simply stand there.
        for (const Json& o : {cam, dummy, plainObject("sc.scanner", "ScannerMachine"), plainObject("sc.nav", "NavArrow"),
                              plainObject("sc.waiting", "WaitingPerson", false), plainObject("sc.walkingOn", "ClearedPerson", false),
                              plainObject("sc.figure", "Figure"), plainObject("sc.scannedCar", "ScannedCar", false),
                              plainObject("sc.playerCar", "PlayerCarModel")})
            addToLevel(o);
        Json meter = plainObject("sc.meter", "Meter");
        meter["components"] = {{{"type", "Image"}, {"fields", {{"type", "Filled"}}}}};
        Json system = plainObject("sc.system", "ScanSystem", false);
        // scancontrols decides nothing: its set-up has the decision buttons but nothing for them to call (a scene
        // binding an operation the controller lacks does not load).
        const bool decides = type != "scancontrols";
        const auto decision = [&](const char* operation) {
            return decides ? Json::array({binding("sc.booth", operation)}) : Json::array();
        };
        // Clear and Reject start hidden, so seeing them later proves that the completed scan
        // brought them up.
        system["children"] = {meter, buttonObject("sc.scan", "Scan", true, Json::array({binding("sc.booth", "scan")})),
                              buttonObject("sc.clear", "Clear", false, decision("clear")),
                              buttonObject("sc.reject", "Reject", false, decision("reject"))};
        addCanvas("sc.canvas", "ScanCanvas", {system});
    }
    void enterBooth() {
        loadAndStart();
        // The frame after the walk lets the entry take effect before the test goes on.
        walkTo(kBooth);
        step();
    }
    void pressScan(int times) {
        // A failed ASSERT leaves this helper but not the calling test, so the press number in the
        // message shows where the presses stopped.
        for (int i = 0; i < times; ++i) ASSERT_TRUE(tap(part("Scan"))) << "press " << i + 1;
    }
    std::string part(const std::string& name) { return "ScanCanvas/ScanSystem/" + name; }
    float meter() { return at(part("Meter")).getComponent<Image>()->fillAmount(); }
};

class EveryScanner : public Scanner, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryScanner, EnteringTheVolumeTakesTheControlsAndShowsTheScanner) {
    addScanner(GetParam());
    loadAndStart();
    // Camera, arrow and meter are already set before the player comes near; entering adds the scan
    // set-up and takes the controls.
    EXPECT_TRUE(shown("ScanCam"));
    EXPECT_FALSE(shown("NavArrow"));
    EXPECT_FLOAT_EQ(meter(), 0.01f);
    EXPECT_TRUE(controlsGiven());
    walkTo(kBooth);
    step();
    EXPECT_TRUE(shown("ScanCanvas/ScanSystem"));
    EXPECT_FALSE(controlsGiven());
}

TEST_P(EveryScanner, SixPressesAreNotEnoughAndTheSeventhCompletesTheScan) {
    addScanner(GetParam());
    enterBooth();
    pressScan(6);
    // Each press adds 0.15 and a hundredth of a frame's time: 0.01 + 6 * 0.15017 is about 0.911,
    // below the limit of 0.95.
    EXPECT_NEAR(meter(), 0.01f + 6 * (kFrame / 100 + 0.15f), 1e-5f);
    step(120);
    EXPECT_TRUE(shown(part("Scan"))) << "the meter never drains, and 0.91 is not a complete scan";
    EXPECT_EQ(logged("asdasd"), 0u);
    pressScan(1);
    // A seventh press would make about 1.061, which the meter cuts to 1.
    EXPECT_FLOAT_EQ(meter(), 1.0f) << "the meter stops at 1";
    step();
    EXPECT_FALSE(shown(part("Scan")));
    // At least one line rather than exactly one, because the scan stays complete and may be logged
    // again in later frames.
    EXPECT_GE(logged("asdasd"), 1u);
}

TEST_P(EveryScanner, CompletionNeedsTheMeterStrictlyAboveNinetyFivePercent) {
    addScanner(GetParam());
    enterBooth();
    // Setting the meter directly reaches the limit itself, which presses of about 0.15 step over.
    at(part("Meter")).getComponent<Image>()->setFillAmount(0.95f);
    step(5);
    EXPECT_TRUE(shown(part("Scan")));
    at(part("Meter")).getComponent<Image>()->setFillAmount(0.951f);
    step();
    EXPECT_FALSE(shown(part("Scan")));
}

INSTANTIATE_TEST_SUITE_P(Controllers, EveryScanner, ::testing::Values("humanscan", "scancontrols2", "scancontrols"));

// ---- the decisions ----

struct DecisionCase {
    std::string controller;
    std::string button;
    // Both flags can be false: clearing a person in humanscan neither wins nor loses. They cannot
    // both be true in a valid row.
    bool won;
    bool lost;
};

class Decision : public Scanner, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(Decision, EndsTheEpisodeAsTheControllerSays) {
    const DecisionCase& c = GetParam();
    addScanner(c.controller);
    enterBooth();
    pressScan(7);
    step();
    // A tap needs a shown button, so these stop the test before the decision if the scan did not
    // complete.
    ASSERT_TRUE(shown(part("Clear")));
    ASSERT_TRUE(shown(part("Reject")));
    ASSERT_TRUE(tap(part(c.button)));
    EXPECT_FALSE(shown("ScanCanvas/ScanSystem"));
    EXPECT_FALSE(shown("ScannerMachine"));
    EXPECT_FALSE(shown("ScanCam"));
    EXPECT_TRUE(shown("NavArrow"));
    EXPECT_TRUE(controlsGiven()) << "the controls come back with the decision";
    // Both popups are checked after the same wait, so a row that expects no outcome is given time
    // to show a wrong one.
    letOutcomeShow();
    EXPECT_EQ(wonPopup(), c.won);
    EXPECT_EQ(lostPopup(), c.lost);
    // Level 3 is the open one at the start; a win opens level 4, while a loss or no outcome leaves
    // 3.
    EXPECT_EQ(savedOpenLevel(), c.won ? 4 : 3);
}

// Names such as humanscan_Reject come from the controller and the button, so each pair may appear
// once in the table.
INSTANTIATE_TEST_SUITE_P(Table, Decision,
                         ::testing::Values(DecisionCase{"humanscan", "Reject", false, true},
                                           DecisionCase{"humanscan", "Clear", false, false},
                                           DecisionCase{"scancontrols2", "Reject", true, false},
                                           DecisionCase{"scancontrols2", "Clear", false, true}),
                         [](const auto& info) { return info.param.controller + "_" + info.param.button; });

TEST_F(Scanner, AClearedPersonWalksOnAndTheEpisodeGoesOn) {
    addScanner("humanscan");
    loadAndStart();
    EXPECT_TRUE(shown("WaitingPerson"));
    EXPECT_FALSE(shown("ScanDummy")) << "the decision model is hidden until it is needed";
    walkTo(kBooth);
    step();
    pressScan(7);
    step();
    // Counted after the scan is complete, so that the comparison covers the decision alone.
    const std::size_t adsBefore = momentAds();
    ASSERT_TRUE(tap(part("Clear")));
    EXPECT_FALSE(shown("WaitingPerson"));
    EXPECT_TRUE(shown("ClearedPerson"));
    // 300 frames are 5 seconds, longer than the 3 seconds after which the car scan wins.
    step(300);
    EXPECT_FALSE(wonPopup());
    EXPECT_FALSE(lostPopup());
    EXPECT_EQ(momentAds(), adsBefore) << "clearing reports no outcome";
}

TEST_F(Scanner, TheDecisionPlaysTheScanOfTheModel) {
    addScanner("scancontrols2");
    enterBooth();
    pressScan(7);
    step();
    ASSERT_TRUE(tap(part("Reject")));
    EXPECT_TRUE(at("ScanDummy").getComponent<Animator>()->getBool("scan"));
}

TEST_F(Scanner, TheCarScanSwapsTheCarsAndWinsOnceThreeSecondsAfterCompletion) {
    addScanner("scancontrols");
    loadAndStart();
    EXPECT_TRUE(shown("PlayerCarModel"));
    walkTo(kBooth);
    step();
    // The swap belongs to entering the volume, so it is checked before the first press.
    EXPECT_TRUE(shown("ScannedCar"));
    EXPECT_FALSE(shown("PlayerCarModel"));
    EXPECT_FALSE(shown("Figure"));
    pressScan(7);
    const std::size_t adsBefore = momentAds();
    // The press fills the meter, but completion is noticed in the next frame, so the 3 seconds are
    // counted from there.
    const std::int64_t completed = world.frameCount() + 1;
    step();
    EXPECT_FALSE(shown(part("Scan")));
    // 3 seconds are 180 frames: after 179 the saved level is still 3, and the next frame makes it
    // 4.
    stepTo(completed + 179);
    EXPECT_EQ(savedOpenLevel(), 3) << "not yet won";
    step();
    EXPECT_EQ(savedOpenLevel(), 4);
    // The meter stays full for 10 more seconds, which would bring further ads if the success were
    // reported again.
    step(600);
    EXPECT_TRUE(wonPopup());
    EXPECT_EQ(momentAds(), adsBefore + 1) << "the success is reported once although the scan stays complete";
}

}  // namespace
