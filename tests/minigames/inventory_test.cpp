// The night search: the torch and its draining battery, the inventory and hint panels that pause the game, the
// chain of pick-ups (each completing its objective) and selections (each revealing the next item), and the blood
// bowl's drop with its cutscene.
#include "minigames/inventory.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "minigame_fixture.h"

namespace mg::minigame_test {
namespace {

// Builds the night level from objects named exactly like the controller's fields, so one name
// creates an object, wires it and finds it in a test. Picking an item up completes the current
// objective and enables its panel button; selecting it there puts it in hand and, from the spear
// on, reveals the next item. Opening a panel stops time, and a selection that works or the torch
// choice starts it again.
class NightSearch : public MinigameLevel {
protected:
    void SetUp() override {
        MinigameLevel::SetUp();
        // The ids are listed in the order they become current: completing 1 makes 3 the objective.
        // The last one, 13, gives the level something to move on to when the bowl's drop completes
        // 12.
        untimedObjectives({"1", "3", "5", "7", "9", "11", "12", "13"});
        // The world and the hands.
        for (const char* name : {"key1", "spear", "axe", "firsaidbox", "fuse", "bloodbowl", "blodbownatdropplace",
                                 "arow", "grandmother", "lady", "keyinhand", "spearinhand", "axeinhand",
                                 "firstaidinhandd", "fuseinhand", "bloodbowlinhand", "maintorch"})
            addToLevel(plainObject(std::string("n.") + name, name, true));
        // Hidden from the start because the bowl's drop reveals it. The chain items above start
        // shown, so finding them hidden after loading proves that the controller did it.
        addToLevel(plainObject("n.bro", "bro", false));
        Json radio = plainObject("n.radio", "radio");
        radio["components"] = {{{"type", "AudioSource"}, {"fields", {{"clip", "night_radio"}, {"loop", true}}}}};
        addToLevel(radio);
        Json cutscene = plainObject("n.ingamecutscene", "ingamecutscene", false);
        cutscene["components"] = {{{"type", "Camera"}, {"fields", {{"depth", 5}}}}};
        addToLevel(cutscene);
        // The torch, the battery and the buttons on the screen.
        addToCanvas(button("n.tourchon", "tourchon", "ep.object", "torchon"));
        addToCanvas(button("n.tourchoff", "tourchoff", "ep.object", "torchoff", false));
        addToCanvas(plainObject("n.tourch", "tourch", false));
        Json battery = plainObject("n.batry", "batry", false);
        // The meter is a child of the battery view, which is hidden while the torch is off; tests
        // can still set and read its fill then.
        battery["children"] = {meterImage("n.mask", "Mask")};
        addToCanvas(battery);
        addToCanvas(button("n.batrypickbtn", "batrypickbtn", "ep.object", "batryrecharge"));
        addToCanvas(button("n.inventory", "InventoryButton", "ep.object", "inventorybtn"));
        addToCanvas(button("n.hints", "HintButton", "ep.object", "hintbtn"));
        for (const auto& [name, op] : std::vector<std::pair<std::string, std::string>>{
                 {"pickkey1btn", "key1pick"}, {"spearpickbtn", "spearpicking"}, {"axepickbutn", "axepicking"},
                 {"firstaidpickbtnn", "firstaidpicking"}, {"fusepickbtn", "fusepicking"},
                 {"bloodbowlpikbtn", "bloodbowlpiicking"}, {"blooddropbtn", "bloodbowldrop"}})
            addToCanvas(button("n." + name, name, "ep.object", op));
        Json panel = plainObject("n.inventrypanel", "inventrypanel", false);
        panel["children"] = {button("n.torchchoice", "Torch", "ep.object", "maintourch")};
        for (const auto& [name, op] : panelButtons()) {
            Json b = button("n." + name, name, "ep.object", op);
            // Index 1 is the component holding `interactable`, so this depends on the order in
            // which button() lists its components. The buttons start disabled and a pick-up
            // enables its own.
            b["components"][1]["fields"]["interactable"] = false;
            panel["children"].push_back(b);
        }
        addToCanvas(panel);
        Json hints = plainObject("n.hintpanel", "hintpanel", false);
        for (const char* page : {"hint1", "hint3", "hint4", "hint6", "hint7"})
            hints["children"].push_back(plainObject(std::string("n.") + page, page, false));
        addToCanvas(hints);

        // The wait is in seconds and sets the length of the cutscene, which the last test measures
        // as 180 frames.
        Json fields = {{"Mask", ref("n.mask")}, {"waittime", 3}};
        // The qualified name is needed with a std::string argument, which would bring std::ref
        // into the overload set by argument-dependent lookup. The plain literals passed above do
        // not.
        for (const char* name :
             {"tourchon", "tourchoff", "tourch", "batry", "maintorch", "batrypickbtn", "inventrypanel", "hintpanel",
              "hint1", "hint3", "hint4", "hint6", "hint7", "key1", "pickkey1btn", "keyinhand", "spear",
              "spearpickbtn", "spearinhand", "axe", "axepickbutn", "axeinhand", "firsaidbox", "firstaidpickbtnn",
              "firstaidinhandd", "fuse", "fusepickbtn", "fuseinhand", "bloodbowl", "bloodbowlpikbtn",
              "bloodbowlinhand", "blodbownatdropplace", "arow", "blooddropbtn", "grandmother", "lady", "bro",
              "radio", "ingamecutscene"})
            fields[name] = minigame_test::ref(std::string("n.") + name);
        for (const auto& [name, op] : panelButtons()) fields[name] = minigame_test::ref("n." + name);
        addController("inventory", "ep.ctl", fields);
        loadLevel();
        startPlay();
    }
    // Each pair holds the button's name, which is also the controller's field, and the operation
    // it sends. The spellings are irregular and have to match the controller letter for letter.
    static std::vector<std::pair<std::string, std::string>> panelButtons() {
        return {{"Key1btn", "keybtn1"},         {"spearpanelbtn", "speackpickbtn"},
                {"axepanelbtn", "axepickbtn"},  {"firstaidpanelbtn", "firstaidpickbtn"},
                {"fusepanelbtn", "fuseplacebtn"}, {"bloodbowlpanelinhand", "bloodbowlpanelebtn"}};
    }
    // Dereferences the lookup directly, so it can be used only after loadLevel has created the
    // controller.
    inventory& night() { return *at("Episode").getComponent<inventory>(); }
    bool panelButtonClickable(const std::string& name) {
        return at("EpisodeCanvas/inventrypanel/" + name).getComponent<Button>()->interactable();
    }
    // Opens the inventory and taps one of its buttons.
    void select(const std::string& name) {
        // The panel has to be opened first, because a button inside a hidden panel cannot be
        // tapped. Time stands still from here until a choice closes the panel.
        ASSERT_TRUE(tap("EpisodeCanvas/InventoryButton"));
        ASSERT_TRUE(tap("EpisodeCanvas/inventrypanel/" + name));
    }
    void pick(const std::string& button) { ASSERT_TRUE(tap("EpisodeCanvas/" + button)); }
    static constexpr const char* kMask = "EpisodeCanvas/batry/Mask";
};

TEST_F(NightSearch, CreatedItHidesTheChainAndIsTheLevelsInventory) {
    for (const char* hidden : {"firsaidbox", "spear", "axe", "arow", "blodbownatdropplace", "bloodbowl", "fuse"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_TRUE(shown("key1"));
    // The lookup goes by world, so two worlds in one process do not share a night search.
    EXPECT_EQ(inventory::instamce(world), &night());
    World other;
    EXPECT_EQ(inventory::instamce(other), nullptr) << "another world has no night search";
    EXPECT_FALSE(night().lightOn());
}

TEST_F(NightSearch, TheTorchButtonsSwitchTheLightAndTheBatteryView) {
    pick("tourchon");
    EXPECT_TRUE(night().lightOn());
    EXPECT_TRUE(shown("EpisodeCanvas/batry"));
    EXPECT_TRUE(shown("EpisodeCanvas/tourch"));
    EXPECT_TRUE(shown("EpisodeCanvas/tourchoff"));
    EXPECT_FALSE(shown("EpisodeCanvas/tourchon"));
    pick("tourchoff");
    EXPECT_FALSE(night().lightOn());
    EXPECT_FALSE(shown("EpisodeCanvas/batry"));
    EXPECT_FALSE(shown("EpisodeCanvas/tourch"));
    EXPECT_TRUE(shown("EpisodeCanvas/tourchon"));
    EXPECT_FALSE(shown("EpisodeCanvas/tourchoff"));
}

TEST_F(NightSearch, TheBatteryDrainsOnlyWhileTheLightIsOnAndAFullOneLastsAboutNinetySevenSeconds) {
    // Starts from a known full meter, so the check with the torch off and the timing below do not
    // depend on the initial fill.
    setFill(kMask, 1);
    step(60);
    EXPECT_FLOAT_EQ(fill(kMask), 1.0f) << "the torch is off";
    pick("tourchon");
    const float before = fill(kMask);
    step();
    // With a frame of 1/60 s this is 0.0001667 + 0.000005 = 0.0001717 a frame, so a full meter
    // lasts about 5825 frames, or 97 seconds.
    EXPECT_NEAR(before - fill(kMask), kFrame / 100 + 0.000005f, 1e-6);
    const int frames = framesUntil([&] { return fill(kMask) == 0.0f; }, 60 * 120);
    ASSERT_GT(frames, 0);
    EXPECT_GT(frames / 60.0, 95.0);
    EXPECT_LT(frames / 60.0, 100.0);
}

TEST_F(NightSearch, AnEmptyBatteryPutsTheLightOutEveryFrameUntilARecharge) {
    pick("tourchon");
    setFill(kMask, 0.0f);
    step();
    EXPECT_FALSE(shown("maintorch"));
    EXPECT_TRUE(shown("EpisodeCanvas/tourchon"));
    EXPECT_FALSE(shown("EpisodeCanvas/tourchoff"));
    // lightOn tells the state of the switch, not whether the torch object is shown; an empty
    // battery makes the two differ.
    EXPECT_TRUE(night().lightOn()) << "the switch stays on";
    // Showing the torch by hand proves that the empty battery is checked again on later frames,
    // not just at the moment it runs out.
    at("maintorch").setActive(true);
    step();
    EXPECT_FALSE(shown("maintorch")) << "out again at the next frame";
    pick("batrypickbtn");
    // The tolerance leaves room for the drain of the frames spent on the tap, as the switch is
    // still on.
    EXPECT_NEAR(fill(kMask), 1.0f, 0.001f);
    EXPECT_FALSE(shown("EpisodeCanvas/batrypickbtn"));
    at("maintorch").setActive(true);
    step();
    EXPECT_TRUE(shown("maintorch"));
}

TEST_F(NightSearch, ThePanelsPauseTheGameUntilTheTorchIsChosen) {
    ASSERT_TRUE(tap("EpisodeCanvas/InventoryButton"));
    EXPECT_TRUE(shown("EpisodeCanvas/inventrypanel"));
    EXPECT_EQ(world.timeScale(), 0.0f);
    ASSERT_TRUE(tap("EpisodeCanvas/inventrypanel/Torch"));
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_FALSE(shown("EpisodeCanvas/inventrypanel"));
    EXPECT_TRUE(shown("maintorch"));
    // The hand objects start shown in this level, so finding them hidden means that choosing the
    // torch put them away.
    for (const char* held : {"keyinhand", "spearinhand", "axeinhand", "firstaidinhandd", "fuseinhand", "bloodbowlinhand"})
        EXPECT_FALSE(shown(held)) << held;
    ASSERT_TRUE(tap("EpisodeCanvas/HintButton"));
    EXPECT_TRUE(shown("EpisodeCanvas/hintpanel"));
    EXPECT_EQ(world.timeScale(), 0.0f);
}

TEST_F(NightSearch, EachHintShowsItsPage) {
    for (const auto& [op, page] : std::vector<std::pair<std::string, std::string>>{
             {"batryhint", "hint1"}, {"keyhint", "hint1"}, {"spearhint", "hint3"}, {"axehint", "hint4"},
             {"firstaidhint", "hint1"}, {"fusehint", "hint6"}, {"bloodbowlhint", "hint7"}}) {
        // Clears the pages first, so that one left by the previous hint cannot be mistaken for the
        // page of this one. Three of the hints share hint1.
        for (const char* p : {"hint1", "hint3", "hint4", "hint6", "hint7"}) at(std::string("EpisodeCanvas/hintpanel/") + p).setActive(false);
        at("Episode").sendMessage(op);
        // activeSelf reads the page's own state, which works although the hint panel around it is
        // closed.
        for (const char* p : {"hint1", "hint3", "hint4", "hint6", "hint7"})
            EXPECT_EQ(at(std::string("EpisodeCanvas/hintpanel/") + p).activeSelf(), page == p) << op << " " << p;
    }
}

TEST_F(NightSearch, SelectionsDoNothingBeforeTheirItemIsPickedUp) {
    for (const auto& [name, op] : panelButtons()) {
        select(name);
        EXPECT_EQ(world.timeScale(), 0.0f) << name << ": the panel stays open";
        EXPECT_TRUE(shown("EpisodeCanvas/inventrypanel"));
        // The ignored selection has left the panel open and time stopped; the torch choice undoes
        // both, so the next round starts from the same state.
        ASSERT_TRUE(tap("EpisodeCanvas/inventrypanel/Torch"));
    }
    // The spear is left out because a door reveals it, not a selection.
    for (const char* hidden : {"axe", "firsaidbox", "fuse", "bloodbowl"}) EXPECT_FALSE(shown(hidden)) << hidden;
}

TEST_F(NightSearch, TheWholeChainCompletesEachObjectiveAndRevealsTheNextItem) {
    EXPECT_EQ(level().ObjectiveName, "1");
    // The pattern for each link: the pick-up moves the objective on and hides the item, then the
    // selection swaps what is in hand.
    pick("pickkey1btn");
    EXPECT_EQ(level().ObjectiveName, "3");
    EXPECT_FALSE(shown("key1"));
    EXPECT_FALSE(shown("EpisodeCanvas/pickkey1btn"));
    EXPECT_TRUE(panelButtonClickable("Key1btn"));
    select("Key1btn");
    EXPECT_TRUE(shown("keyinhand"));
    EXPECT_FALSE(shown("maintorch"));
    EXPECT_EQ(world.timeScale(), 1.0f);

    at("spear").setActive(true);  // a key-locked door reveals the spear
    pick("spearpickbtn");
    EXPECT_EQ(level().ObjectiveName, "5");
    select("spearpanelbtn");
    EXPECT_TRUE(shown("spearinhand"));
    EXPECT_FALSE(shown("keyinhand"));
    EXPECT_TRUE(shown("axe"));

    pick("axepickbutn");
    EXPECT_EQ(level().ObjectiveName, "7");
    // Picking up the axe also removes the grandmother, as the fuse does with the lady further
    // down.
    EXPECT_FALSE(shown("grandmother"));
    select("axepanelbtn");
    EXPECT_TRUE(shown("axeinhand"));
    EXPECT_FALSE(shown("spearinhand"));
    EXPECT_TRUE(shown("firsaidbox"));

    pick("firstaidpickbtnn");
    EXPECT_EQ(level().ObjectiveName, "9");
    select("firstaidpanelbtn");
    EXPECT_TRUE(shown("firstaidinhandd"));
    EXPECT_FALSE(shown("axeinhand"));
    EXPECT_TRUE(shown("fuse"));

    pick("fusepickbtn");
    EXPECT_EQ(level().ObjectiveName, "11");
    EXPECT_FALSE(shown("lady"));
    select("fusepanelbtn");
    EXPECT_TRUE(shown("fuseinhand"));
    EXPECT_FALSE(shown("firstaidinhandd"));
    EXPECT_TRUE(shown("bloodbowl"));

    pick("bloodbowlpikbtn");
    EXPECT_EQ(level().ObjectiveName, "12");
    EXPECT_TRUE(shown("arow"));
    EXPECT_FALSE(shown("bloodbowl"));
    // bloodbowlpanelinhand is the panel button and bloodbowlinhand the object held; the names are
    // easy to swap.
    select("bloodbowlpanelinhand");
    EXPECT_TRUE(shown("bloodbowlinhand"));
    EXPECT_FALSE(shown("fuseinhand"));
    EXPECT_EQ(world.timeScale(), 1.0f);
}

TEST_F(NightSearch, TheKeyLeavesWhatElseIsHeldInHand) {
    pick("pickkey1btn");
    at("spear").setActive(true);
    pick("spearpickbtn");
    select("spearpanelbtn");
    ASSERT_TRUE(shown("spearinhand"));
    // The key is the exception among the selections: the later ones put the previous item away,
    // while this one hides the torch and leaves the spear where it is.
    select("Key1btn");
    EXPECT_TRUE(shown("keyinhand"));
    EXPECT_TRUE(shown("spearinhand"));
}

TEST_F(NightSearch, ADropWithoutTheBowlInHandDoesNothing) {
    // The bowl in hand starts shown in this level, so it has to be hidden to reach the refusing
    // branch.
    at("bloodbowlinhand").setActive(false);
    pick("blooddropbtn");
    EXPECT_FALSE(shown("bro"));
    EXPECT_FALSE(shown("blodbownatdropplace"));
    EXPECT_TRUE(shown("EpisodeCanvas/blooddropbtn"));
}

TEST_F(NightSearch, DroppingTheBowlCompletesTwelveAndPlaysTheCutscene) {
    // The chain up to the bowl is played in the test above.
    for (const char* done : {"1", "3", "5", "7", "9", "11"}) level().TaskCompleted(done);
    ASSERT_EQ(level().ObjectiveName, "12");
    EXPECT_TRUE(shown("bloodbowlinhand"));
    pick("blooddropbtn");
    EXPECT_EQ(level().ObjectiveName, "13");
    EXPECT_TRUE(shown("bro"));
    EXPECT_TRUE(shown("blodbownatdropplace"));
    EXPECT_FALSE(shown("bloodbowlinhand"));
    EXPECT_FALSE(shown("arow"));
    EXPECT_FALSE(shown("EpisodeCanvas/blooddropbtn"));
    EXPECT_FALSE(panelButtonClickable("fusepanelbtn"));
    // The audio component is switched off to silence the radio; the test does not ask for the
    // radio object to be hidden.
    EXPECT_FALSE(at("radio").getComponent<AudioSource>()->enabled());
    EXPECT_TRUE(shown("ingamecutscene"));
    EXPECT_FALSE(shown("Player/PlayerCamera"));
    EXPECT_FALSE(controlsGiven());
    // 177 steps stop just short of the 180 frames in three seconds and the 4 below go past them,
    // so the end of the cutscene is held to a few frames.
    step(60 * 3 - 3);
    EXPECT_TRUE(shown("ingamecutscene"));
    step(4);
    EXPECT_FALSE(shown("ingamecutscene"));
    EXPECT_TRUE(shown("Player/PlayerCamera"));
    EXPECT_TRUE(controlsGiven());
}

}  // namespace
}  // namespace mg::minigame_test
