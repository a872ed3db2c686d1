// The bathing sequence: shampoo, soap, towel, and back to shampoo, with only the next step's button usable.
#include "props_fixture.h"

#include "props/onclick_boutton.h"

#include <tuple>

using namespace mg;
using namespace mg::props_test;

namespace {

// Walks the three-step bathing sequence through its panel. The three buttons call the same
// operation, so the step held in the component, not the button, decides which item appears. A
// press shows the item, hides the panel and moves the step on; with the panel open again, the
// component makes the next step's button usable. The tests therefore reopen the panel and let a
// frame pass before they look at the buttons.
class Bathing : public PropsLevel {
protected:
    void SetUp() override {
        PropsLevel::SetUp();
        for (const char* id : {"soap", "shampoo", "towel"}) addToLevel(plainObject(id, id, false));
        Json panel = plainObject("choicePanel", "ChoicePanel");
        // Gives the panel an empty child list for the buttons that are moved into it below.
        panel["children"] = Json::array();
        object("hud")["children"].push_back(panel);
        addToLevel(withComponent("bath", "Bath", "OnclickBoutton",
                          {{"Soap", ref("soap")},
                           {"Shampo", ref("shampoo")},
                           {"Towel", ref("towel")},
                           {"BtnMenuPanel", ref("choicePanel")},
                           {"SoapBtn", ref("soapBtn")},
                           {"ShampoBtn", ref("shampooBtn")},
                           {"TowelBtn", ref("towelBtn")}}));
        for (const auto& [id, name, op] : {std::tuple{"soapBtn", "Soap", "Onclick1"}, std::tuple{"shampooBtn", "Shampoo", "Onclick1"},
                                           std::tuple{"towelBtn", "Towel", "Onclick1"}}) {
            // addButton appends to the HUD itself, but these buttons belong inside the panel. The
            // new one is taken from the end of the HUD's list, copied before it is erased, and
            // added to the panel's children.
            addButton(id, name, "bath", "OnclickBoutton", op);
            Json b = object("hud")["children"].back();
            object("hud")["children"].erase(object("hud")["children"].size() - 1);
            object("choicePanel")["children"].push_back(b);
        }
    }
    bool usable(const std::string& name) { return component<Button>("HUD/ChoicePanel/" + name).interactable(); }
    void openPanel() {
        at("HUD/ChoicePanel").setActive(true);
        // The buttons' usable state is set during a frame, so it can be read only after this step.
        step();
    }
    OnclickBoutton& bath() { return component<OnclickBoutton>("Bath"); }
};

TEST_F(Bathing, ThreePressesShowShampooThenSoapThenTowelAndTheStepIsBackAtShampoo) {
    loadLevel();
    startPlay();
    EXPECT_EQ(OnclickBoutton::InstanceClick(world), &bath());
    EXPECT_TRUE(usable("Shampoo"));
    EXPECT_FALSE(usable("Soap"));
    EXPECT_FALSE(usable("Towel"));
    ASSERT_TRUE(tap("HUD/ChoicePanel/Shampoo"));
    EXPECT_TRUE(shown("shampoo"));
    EXPECT_FALSE(shown("HUD/ChoicePanel"));
    EXPECT_EQ(logged("pick"), 1u);
    openPanel();
    EXPECT_TRUE(usable("Soap"));
    EXPECT_FALSE(usable("Shampoo"));
    EXPECT_FALSE(usable("Towel"));
    ASSERT_TRUE(tap("HUD/ChoicePanel/Soap"));
    // Showing the soap also puts the shampoo away, so the items do not pile up.
    EXPECT_FALSE(shown("shampoo"));
    EXPECT_TRUE(shown("soap"));
    openPanel();
    EXPECT_TRUE(usable("Towel"));
    EXPECT_FALSE(usable("Soap"));
    EXPECT_FALSE(usable("Shampoo"));
    ASSERT_TRUE(tap("HUD/ChoicePanel/Towel"));
    EXPECT_TRUE(shown("towel"));
    // After the third press the counter has wrapped round to 0, the shampoo step, ready for
    // another round.
    EXPECT_FLOAT_EQ(bath().checker, 0.0f);
}

TEST_F(Bathing, AtTheFirstStepTheShampooButtonKeepsWhateverStateItHad) {
    loadLevel();
    startPlay();
    // At the first step the component leaves this button alone. Switched off by hand, it is still
    // off five frames later.
    component<Button>("HUD/ChoicePanel/Shampoo").setInteractable(false);
    step(5);
    EXPECT_FALSE(usable("Shampoo"));
}

}  // namespace
