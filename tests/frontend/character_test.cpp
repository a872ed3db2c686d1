// The character choice and its application in the gameplay scene, the difficulty, and the outfit choosers.
#include "front_end_fixture.h"
#include "mission/level_roles.h"

#include "frontend/characterselection.h"
#include "frontend/charswap.h"
#include "frontend/selectmode.h"
#include "frontend/texturechange.h"
#include "frontend/textureforplayer.h"
#include "frontend/uniformselection.h"
#include "platform/anim/animator.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"

namespace mg::frontend_test {
namespace {

// ---- applying the character in the gameplay scene ----

class ApplyCharacter : public FrontEnd {
protected:
    // Three player models and a body whose avatar is authored "Authored".
    void openModels(bool useMyKey = false, int key = 0) {
        // All three models start inactive, so a model found on was switched on by the component.
        // Only the boy and the girl have an avatar field, which is why the third model leaves the
        // body with "Authored".
        Json scene = Json::parse(R"({"scene": "models", "objects": [
            {"name": "Shared", "components": [{"type": "characterselection", "fields": {
                "players": [{"ref": "m0"}, {"ref": "m1"}, {"ref": "m2"}], "character": {"ref": "body"},
                "boy": "BoyAvatar", "girl": "GirlAvatar"}}]},
            {"id": "body", "name": "Body", "components": [{"type": "Animator", "fields": {"avatar": "Authored"}}]},
            {"id": "m0", "name": "BoyModel", "active": false},
            {"id": "m1", "name": "GirlModel", "active": false},
            {"id": "m2", "name": "ThirdModel", "active": false}]})");
        // The two fields are patched by position, so "Shared" must stay the first object and its
        // component the first in the list.
        scene["objects"][0]["components"][0]["fields"]["UseMyKey"] = useMyKey;
        scene["objects"][0]["components"][0]["fields"]["key"] = key;
        replaceScene("models", scene);
        // No frame is stepped after the load, so the tests read what loading the scene has already
        // done. Stored settings must therefore be written before this helper is called.
        open("models");
    }
    // Reads each model's own flag in the order of the `players` list, so index n of the result
    // answers for stored character n.
    std::vector<bool> modelsOn() const {
        return {at("BoyModel").activeSelf(), at("GirlModel").activeSelf(), at("ThirdModel").activeSelf()};
    }
    std::string avatar() const { return component<Animator>("Body").avatarName(); }
};

TEST_F(ApplyCharacter, StoredCharacterShowsItsModelAndAvatar) {
    const struct {
        int stored;
        std::vector<bool> on;
        const char* avatar;
        const char* logLine;
    } cases[] = {
        {0, {true, false, false}, "BoyAvatar", "BoyModel"},
        {1, {false, true, false}, "GirlAvatar", "GirlModel"},
        {2, {false, false, true}, "Authored", "ThirdModel"},
    };
    // All cases share one world, and each pass loads the scene afresh after storing its value. The
    // log watch is restarted before the load, so a line from an earlier pass cannot satisfy the
    // check.
    for (const auto& c : cases) {
        settings::setInt(world, "char", c.stored);
        forgetLogSoFar();
        openModels();
        EXPECT_EQ(modelsOn(), c.on) << c.stored;
        EXPECT_EQ(avatar(), c.avatar) << c.stored;
        EXPECT_TRUE(logged(c.logLine)) << c.stored;
    }
}

// Nothing is written to "char" here, and the result must equal that of a stored 0, avatar
// included.
TEST_F(ApplyCharacter, NeverChosenMeansTheBoy) {
    openModels();
    EXPECT_EQ(modelsOn(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(avatar(), "BoyAvatar");
}

// With three models the valid choices are 0 to 2, so 7 lies past the end and -1 before the start.
// The fallback is not the same as choosing 0: the first model is shown, but the body keeps
// "Authored" instead of getting "BoyAvatar".
TEST_F(ApplyCharacter, DamagedChoiceShowsTheFirstModelAndKeepsTheAvatar) {
    for (int stored : {7, -1}) {
        settings::setInt(world, "char", stored);
        openModels();
        EXPECT_EQ(modelsOn(), (std::vector<bool>{true, false, false})) << stored;
        EXPECT_EQ(avatar(), "Authored") << stored;
        // The message carries the stored number, so the second pass cannot be satisfied by the
        // line of the first.
        EXPECT_TRUE(world.log().contains("no player model for character " + std::to_string(stored)));
    }
}

// The store says 0 and the component's own key says 1, so the girl's model being on shows which of
// the two was used. This path also leaves the avatar alone and does not log the model's name.
TEST_F(ApplyCharacter, OwnKeyIgnoresTheStoreAndTheAvatar) {
    settings::setInt(world, "char", 0);
    openModels(true, 1);
    EXPECT_EQ(modelsOn(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(avatar(), "Authored");
    EXPECT_FALSE(logged("GirlModel"));
}

// ---- the character-selection screen ----

class CharacterScreen : public FrontEnd {
protected:
    // The base set-up has to run first, because it attaches the settings store and installs the
    // systems that the following lines use. The closing step starts the components of the loaded
    // screen.
    void SetUp() override {
        FrontEnd::SetUp();
        settings::setInt(world, "openlevel", 2);
        settings::setInt(world, "key", 2);
        open("characterselection");
        step();
    }
};

TEST_F(CharacterScreen, PreviewSwitchesDummyCameraAndSelectButton) {
    ASSERT_TRUE(tap("CharacterCanvas/GirlButton"));
    // `tap` plays a single frame, so the dummy is still on its way into "Wave": the state is read
    // as the next one, not the current one.
    EXPECT_EQ(component<Animator>("GirlDummy").nextState(), "Wave");
    EXPECT_EQ(component<Animator>("BoyDummy").currentState(), "Idle");
    EXPECT_FALSE(shown("BoyCamera"));
    EXPECT_TRUE(shown("GirlCamera"));
    EXPECT_FALSE(shown("CharacterCanvas/SelectBoy"));
    EXPECT_TRUE(shown("CharacterCanvas/SelectGirl"));
    // Going back to the boy checks that each preview undoes the other, cameras and select buttons
    // alike, rather than only adding its own.
    ASSERT_TRUE(tap("CharacterCanvas/BoyButton"));
    EXPECT_EQ(component<Animator>("BoyDummy").nextState(), "Wave");
    EXPECT_TRUE(shown("BoyCamera"));
    EXPECT_FALSE(shown("GirlCamera"));
    EXPECT_TRUE(shown("CharacterCanvas/SelectBoy"));
    EXPECT_FALSE(shown("CharacterCanvas/SelectGirl"));
    EXPECT_EQ(settings::getInt(world, "char"), 0);  // previews store nothing
}

TEST_F(CharacterScreen, SelectStoresTheCharacterAndReturnsToTheLevelSelect) {
    ASSERT_TRUE(tap("CharacterCanvas/SelectBoy"));
    // An absent "char" also reads as 0, the boy's number, so only `hasKey` can tell that the
    // choice was really stored.
    EXPECT_TRUE(settings::hasKey(world, "char"));
    EXPECT_EQ(settings::getInt(world, "char"), 0);
    EXPECT_EQ(world.activeSceneName(), "levelselecion");
}

TEST_F(CharacterScreen, DifficultyButtonsStoreTwoThreeOrFourAndOpenLoading) {
    const struct {
        const char* button;
        int clowns;
    } cases[] = {{"EasyButton", 2}, {"MediumButton", 3}, {"DifficultButton", 4}};
    for (const auto& c : cases) {
        ASSERT_TRUE(tap(std::string("CharacterCanvas/") + c.button));
        EXPECT_EQ(settings::getInt(world, "clowns"), c.clowns) << c.button;
        EXPECT_EQ(world.activeSceneName(), "Loading") << c.button;
        // Each button leaves for "Loading", so the next pass needs the screen opened again and one
        // frame to start its components.
        open("characterselection");
        step();
    }
}

TEST_F(CharacterScreen, DifficultyScreenReadsTheStoredValue) {
    // This reference belongs to the screen loaded now. After the scene is opened again, the
    // component has to be looked up anew, as the last check does.
    selectmode& mode = component<selectmode>("CharacterSelect");
    EXPECT_EQ(mode.speed, 0);  // never chosen
    // Restarting the watch here makes the two log checks tell the methods apart: `medium` leaves
    // "clicked" unwritten, while `easy` writes it.
    forgetLogSoFar();
    mode.medium();
    EXPECT_EQ(mode.speed, 3);
    EXPECT_FALSE(logged("clicked"));
    mode.easy();
    EXPECT_EQ(mode.speed, 2);
    EXPECT_TRUE(logged("clicked"));
    // The methods were called directly, not through `tap`, so no frame has been played since. This
    // one runs before the screen is opened again.
    step();
    open("characterselection");
    step();
    EXPECT_EQ(component<selectmode>("CharacterSelect").speed, 2) << "the screen opened again reads the stored value";
}

// 4 is stored beforehand and must survive the press: the start button opens "Loading" without
// choosing a difficulty itself.
TEST_F(CharacterScreen, StartOpensLoadingWithTheStoredDifficulty) {
    settings::setInt(world, "clowns", 4);
    ASSERT_TRUE(tap("CharacterCanvas/StartButton"));
    EXPECT_EQ(world.activeSceneName(), "Loading");
    EXPECT_EQ(settings::getInt(world, "clowns"), 4);
}

TEST_F(FrontEnd, CharacterSwapShowsOneModelAndReturnsToTheLevelSelect) {
    open("select_map");
    GameObject& a = world.createObject("A");
    GameObject& b = world.createObject("B");
    b.setActive(false);
    charswap& swap = world.createObject("Swap").addComponent<charswap>();
    swap.pl1 = a;
    swap.pl2 = b;
    // Both methods switch the models at once, so these checks need no frame. They stand before the
    // step because the step is what brings in the level select.
    swap.p2();
    EXPECT_FALSE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
    swap.p1();
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    step();
    EXPECT_EQ(world.activeSceneName(), "levelselecion");
}

// ---- outfits in the levels ----

class Outfits : public FrontEnd {
protected:
    // Settings and any replaced level must be in place before scene "1" is opened, since it is
    // built from them. The object path gets a fixed "Level0" prefix, so `level` must be a single
    // digit: 3 gives "Level03".
    void playLevel(int level) {
        settings::setInt(world, "openlevel", level);
        settings::setInt(world, "key", level);
        // The girl is the chosen character, although most outfit checks below look at her model
        // and some at the boy's as well.
        settings::setInt(world, "char", 1);
        // The uniform and colour panels are a level of the flat of their own (tests/frontend/uniform_choice_level.json),
        // played as the third level.
        if (level == 3) replaceLevel(3, "uniform_choice_level.json");
        open("1");
        root = "Level0" + std::to_string(level);
        // Waits for the start button for at most 600 frames, 10 seconds at 1/60 s each. If it has
        // not appeared by then, the tap after the loop fails the test instead of letting it hang.
        for (int i = 0; i < 600 && !shown(root + "/PopCanvas/StartOK"); ++i) step();
        ASSERT_TRUE(tap(root + "/PopCanvas/StartOK"));
    }
    // The models stand under "PlayerModels", outside the level's root, so no `root` is put before
    // the path. A renderer without a material gives an empty name, which fails a comparison
    // instead of dereferencing null.
    std::string wearing(const std::string& model) const {
        const Material* m = component<Renderer>("PlayerModels/" + model).material();
        return m ? m->name() : "";
    }
    // Asks whether the canvas component is enabled, not whether its object is active. The object
    // can stay active while its canvas is switched off, so `shown` would not answer this.
    bool controlsOn() const { return component<Canvas>(root + "/PlayerControls").enabled(); }
    std::string root;
};

TEST_F(Outfits, WardrobeDressesBothModelsAndGivesTheControlsBack) {
    playLevel(1);
    EXPECT_EQ(wearing("Girl"), "GirlShirt");
    // Fresh from the bath, the player steps up to the wardrobe alcove: its panel opens and the stick goes.
    at(root + "/Checkpoints/BathroomDoor").setActive(false);
    // The checkpoints are switched by hand so that the level's earlier steps need not be played.
    // The wardrobe's checkpoint must be active before the player is placed on it.
    at(root + "/Checkpoints/WardrobeWay").setActive(true);
    at(root + "/Player").setPosition(at(root + "/Checkpoints/WardrobeWay").position());
    // Gives the checkpoint a few frames to notice the player and open the panel.
    step(3);
    ASSERT_TRUE(shown(root + "/HUD/WardrobePanel"));
    EXPECT_FALSE(shown(root + "/PlayerControls/Stick"));
    EXPECT_FALSE(shown(root + "/HUD/WardrobePanel/Done")) << "no leaving before choosing";
    ASSERT_TRUE(tap(root + "/HUD/WardrobePanel/SchoolUniform"));
    EXPECT_EQ(wearing("Girl"), "SchoolShirt");
    EXPECT_EQ(wearing("Boy"), "SchoolShirt");
    // The player inside the level has a top of its own, apart from the two shared models, and it
    // must change with them.
    EXPECT_EQ(component<Renderer>(root + "/Player/PyjamaTop").material()->name(), "SchoolShirt");
    ASSERT_TRUE(tap(root + "/HUD/WardrobePanel/Done"));
    EXPECT_FALSE(shown(root + "/HUD/WardrobePanel"));
    EXPECT_TRUE(shown(root + "/PlayerControls/Stick"));
}

TEST_F(Outfits, ClothesShopPausesTheGameAndItsTwoDresses) {
    playLevel(2);
    ASSERT_TRUE(tap(root + "/HUD/ShopButton"));
    // Game time stands still while the shop is open, yet the taps below must still work, or the
    // panel could not be closed.
    EXPECT_EQ(world.timeScale(), 0.0f);
    EXPECT_TRUE(shown(root + "/HUD/ClothesPanel"));
    // Reads each object's own flag, so one that is merely under a hidden parent would not pass as
    // hidden.
    for (const char* hidden : {"HUD/Coins", "HUD/ShopButton", "HUD/TimerPanel", "HUD/ObjectiveList", "HUD/PauseButton", "PopCanvas"})
        EXPECT_FALSE(at(root + "/" + hidden).activeSelf()) << hidden;
    EXPECT_FALSE(controlsOn());
    ASSERT_TRUE(tap(root + "/HUD/ClothesPanel/Dress2"));
    EXPECT_EQ(wearing("Girl"), "DenimJacket");
    ASSERT_TRUE(tap(root + "/HUD/ClothesPanel/Dress1"));
    EXPECT_EQ(wearing("Girl"), "RedHoodie");
    ASSERT_TRUE(tap(root + "/HUD/ClothesPanel/Close"));
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_FALSE(shown(root + "/HUD/ClothesPanel"));
    // The timer panel is left out of this list and checked separately, because its return depends
    // on whether it was showing when the shop opened.
    for (const char* back : {"HUD/Coins", "HUD/ShopButton", "HUD/ObjectiveList", "HUD/PauseButton", "PopCanvas"})
        EXPECT_TRUE(at(root + "/" + back).activeSelf()) << back;
    EXPECT_TRUE(at(root + "/HUD/TimerPanel").activeSelf()) << "the countdown runs on, so its display comes back";
    EXPECT_TRUE(controlsOn());
}

// Closing the shop restores the timer display to what it was at opening, instead of always
// switching it on.
TEST_F(Outfits, ClothesShopLeavesAHiddenTimerDisplayHidden) {
    playLevel(2);
    at(root + "/HUD/TimerPanel").setActive(false);  // as in a level without a countdown
    ASSERT_TRUE(tap(root + "/HUD/ShopButton"));
    ASSERT_TRUE(tap(root + "/HUD/ClothesPanel/Close"));
    EXPECT_FALSE(at(root + "/HUD/TimerPanel").activeSelf());
    EXPECT_TRUE(shown(root + "/HUD/ShopButton"));
    // Opened again with the display shown, it comes back again.
    at(root + "/HUD/TimerPanel").setActive(true);
    // The display's state has to be noted at every opening. Remembering "hidden" from the first
    // visit would leave the panel off after this one.
    ASSERT_TRUE(tap(root + "/HUD/ShopButton"));
    EXPECT_FALSE(at(root + "/HUD/TimerPanel").activeSelf());
    ASSERT_TRUE(tap(root + "/HUD/ClothesPanel/Close"));
    EXPECT_TRUE(at(root + "/HUD/TimerPanel").activeSelf());
}

TEST_F(Outfits, UniformIsPutOnEveryFrameAndStored) {
    playLevel(3);
    EXPECT_EQ(settings::getInt(world, "uniform"), 0);
    EXPECT_EQ(wearing("Girl"), "UniformBlue");
    // The buttons count from 1 and the stored value from 0, so "Uniform2" stores 1.
    ASSERT_TRUE(tap(root + "/HUD/UniformPanel/Uniform2"));
    // The uniform is put on as part of a frame, so the models are read after a further step.
    step();
    EXPECT_EQ(wearing("Girl"), "UniformGreen");
    EXPECT_EQ(wearing("Boy"), "UniformGreen");
    EXPECT_EQ(settings::getInt(world, "uniform"), 1);
    // Anything else put on is replaced by the uniform in the next frame.
    component<Renderer>("PlayerModels/Girl").setMaterial(MaterialRef("Pyjamas"));
    step();
    EXPECT_EQ(wearing("Girl"), "UniformGreen");
    ASSERT_TRUE(tap(root + "/HUD/UniformPanel/Uniform1"));
    step();
    EXPECT_EQ(wearing("Girl"), "UniformBlue");
    EXPECT_EQ(settings::getInt(world, "uniform"), 0);
}

TEST_F(Outfits, UniformChoiceStartsFromTheFirstEachTime) {
    // A valid-looking leftover value is stored first. Playing the level must set both the store
    // and the component back to 0, not resume from 2.
    settings::setInt(world, "uniform", 2);
    playLevel(3);
    EXPECT_EQ(settings::getInt(world, "uniform"), 0);
    EXPECT_EQ(component<uniformselection>(root + "/Uniforms").a, 0);
}

TEST_F(Outfits, ColourQuestionsTakeTheControlsWhileTheirPanelIsOpen) {
    playLevel(3);
    // Establishes that the controls were on before the question, so that the later change is due
    // to the answer.
    ASSERT_TRUE(controlsOn());
    ASSERT_TRUE(tap(root + "/HUD/ColourQuestion/Yes"));
    EXPECT_FALSE(controlsOn());
    EXPECT_FALSE(shown(root + "/HUD/ColourQuestion"));
    EXPECT_TRUE(shown(root + "/HUD/ColourPanel"));
    // texturechange puts colours on the same models; in this level the uniform wins each frame.
    component<texturechange>(root + "/Colours").purple();
    // Read without a step in between: the next frame would put the uniform back over the purple
    // material.
    EXPECT_EQ(wearing("Girl"), "ClothesPurple");
    ASSERT_TRUE(tap(root + "/HUD/ColourPanel/Done"));
    EXPECT_TRUE(controlsOn());
    EXPECT_FALSE(shown(root + "/HUD/ColourPanel"));

    // The sofa is not dressed by the uniform, so its colours last and can be read after the frame
    // that each tap plays.
    EXPECT_EQ(component<Renderer>(root + "/Sofa").material()->name(), "SofaRed");
    ASSERT_TRUE(tap(root + "/HUD/SofaQuestion/Yes"));
    EXPECT_FALSE(controlsOn());
    ASSERT_TRUE(tap(root + "/HUD/SofaPanel/Green"));
    EXPECT_EQ(component<Renderer>(root + "/Sofa").material()->name(), "SofaGreen");
    ASSERT_TRUE(tap(root + "/HUD/SofaPanel/Grey"));
    EXPECT_EQ(component<Renderer>(root + "/Sofa").material()->name(), "SofaGrey");
    ASSERT_TRUE(tap(root + "/HUD/SofaPanel/Done"));
    EXPECT_TRUE(controlsOn());
    EXPECT_FALSE(shown(root + "/HUD/SofaPanel"));
}

// Refusing must close the question without opening its panel, and the controls stay on after the
// first refusal. The two questions are answered in turn, each with its own panel checked.
TEST_F(Outfits, SayingNoToAColourQuestionClosesIt) {
    playLevel(3);
    ASSERT_TRUE(tap(root + "/HUD/ColourQuestion/No"));
    EXPECT_FALSE(shown(root + "/HUD/ColourQuestion"));
    EXPECT_FALSE(shown(root + "/HUD/ColourPanel"));
    EXPECT_TRUE(controlsOn());
    ASSERT_TRUE(tap(root + "/HUD/SofaQuestion/No"));
    EXPECT_FALSE(shown(root + "/HUD/SofaQuestion"));
    EXPECT_FALSE(shown(root + "/HUD/SofaPanel"));
}

// ---- the top-texture tool ----

class TopTexture : public FrontEnd {
protected:
    // The textures are assigned before the first step, so the list is already there when the
    // component starts. The returned reference belongs to an object of the open scene, so use it
    // only while that scene stays loaded.
    textureforplayer& tool(std::vector<std::string> textures) {
        open("select_map");
        textureforplayer& t = world.createObject("Tool").addComponent<textureforplayer>();
        t.textures = std::move(textures);
        step();
        return t;
    }
};

TEST_F(TopTexture, TCyclesTheIndexAndWrapsAtTheListsLength) {
    textureforplayer& t = tool({"a", "b", "c"});
    // With three textures the index goes 0, 1, 2, 0, 1. `pressKey` also releases the key and plays
    // that frame, so each round is a new press.
    for (int i = 0; i < 4; ++i) pressKey("t");
    EXPECT_EQ(t.currentTexture, 1);
}

TEST_F(TopTexture, VStoresTheIndexAndNChangesNothing) {
    textureforplayer& t = tool({"a", "b", "c"});
    pressKey("t");
    pressKey("t");
    pressKey("n");
    // Two presses of "t" have moved the index to 2, but neither they nor "n" may write the store;
    // that is left to "v".
    EXPECT_FALSE(settings::hasKey(world, "newTop"));
    pressKey("v");
    EXPECT_EQ(settings::getInt(world, "newTop"), 2);
    pressKey("n");
    EXPECT_EQ(t.currentTexture, 2);
}

// An empty list has no length to wrap at, so a press must neither move the index nor divide by
// zero.
TEST_F(TopTexture, EmptyListStaysAtZero) {
    textureforplayer& t = tool({});
    pressKey("t");
    EXPECT_EQ(t.currentTexture, 0);
}

}  // namespace
}  // namespace mg::frontend_test
