// The gift and the cash machine. Walking to the gift opens its panel and takes the controls away; the open button
// opens the lid and the box, shows what was inside and closes the panel and the gift's trigger, but leaves the
// controls hidden (the scene gives them back through the button). The cash machine's money button hands out the
// notes and the panel closes 2 seconds later.
#include "action_fixture.h"

namespace mg::action_test {
namespace gift_and_cash_cases {

constexpr Vec3 kGiftSpot{-5, 1, 0};

class Gift : public ActionLevel {
protected:
    void SetUp() override {
        ActionLevel::SetUp();
        addToLevel(animatedModel("ep.lid", "Lid", {"open"}));
        addToLevel(animatedModel("ep.box", "Box", {"open"}));
        addToLevel(plainObject("ep.inside", "Present", false));
        Json open = button("ep.open", "Open", "ep.zone", "giftopen");
        if (bindShowControls())
            open["components"][1]["fields"]["onClick"].push_back(
                {{"target", ref("gmObj")}, {"component", "HUD_PopupManager"}, {"operation", "onshowcontrol"}});
        Json panel = plainObject("ep.panel", "GiftPanel", false);
        panel["children"] = {open};
        addToCanvas(panel);
        addToLevel(triggerObject("ep.zone", "Gift", kGiftSpot, "giftopeninmg",
                        {{"dummy", ref("ep.lid")}, {"dummy2", ref("ep.box")}, {"dummy3", ref("ep.inside")},
                         {"system", ref("ep.panel")}, {"trigobj", ref("ep.zone")}, {"gm", ref("gmObj")}}));
        loadLevel();
        startPlay();
    }
    virtual bool bindShowControls() const { return false; }
};

// As the levels bind it: the open button also gives the controls back.
class GiftBoundToShowControls : public Gift {
protected:
    bool bindShowControls() const override { return true; }
};

TEST_F(Gift, WalkingToTheGiftOpensItsPanelAndTakesTheControls) {
    walkTo(kGiftSpot);
    EXPECT_TRUE(shown("EpisodeCanvas/GiftPanel"));
    EXPECT_FALSE(controlsGiven());
}

TEST_F(Gift, OpeningShowsThePresentClosesThePanelAndTheTriggerButKeepsTheControlsHidden) {
    walkTo(kGiftSpot);
    ASSERT_TRUE(tap("EpisodeCanvas/GiftPanel/Open"));
    EXPECT_EQ(pose("Lid"), "open");
    EXPECT_EQ(pose("Box"), "open");
    EXPECT_TRUE(shown("Present"));
    EXPECT_FALSE(shown("EpisodeCanvas/GiftPanel"));
    EXPECT_FALSE(shown("Gift"));
    EXPECT_EQ(logged("asdsd"), 1u);
    step(60);
    EXPECT_FALSE(controlsGiven()) << "the gift itself does not give the controls back";
}

TEST_F(GiftBoundToShowControls, TheSceneBindingOnTheOpenButtonGivesTheControlsBack) {
    walkTo(kGiftSpot);
    ASSERT_FALSE(controlsGiven());
    ASSERT_TRUE(tap("EpisodeCanvas/GiftPanel/Open"));
    EXPECT_TRUE(shown("Present"));
    EXPECT_TRUE(controlsGiven());
}

class CashMachine : public ActionLevel {
protected:
    void SetUp() override {
        ActionLevel::SetUp();
        addToLevel(animatedModel("ep.atm", "CashMachine", {"money"}));
        addToLevel(animatedModel("ep.kid", "Kid", {"pick"}));
        addToLevel(plainObject("ep.money", "Notes", false));
        Json panel = plainObject("ep.panel", "AtmPanel");
        panel["children"] = {button("ep.draw", "Draw", "ep.object", "btnmoney"), plainObject("ep.dollar", "Dollar")};
        addToCanvas(panel);
        addController("atmdraw", "ep.ctl",
                      {{"atm", ref("ep.atm")}, {"canatm", ref("ep.panel")}, {"dollar", ref("ep.dollar")},
                       {"dummy", ref("ep.kid")}, {"money", ref("ep.money")}, {"controls", nullptr}});
        loadLevel();
        startPlay();
    }
};

TEST_F(CashMachine, TheMoneyButtonHandsOutTheNotesAndThePanelClosesTwoSecondsLater) {
    ASSERT_TRUE(tap("EpisodeCanvas/AtmPanel/Draw"));
    EXPECT_EQ(pose("CashMachine"), "money");
    EXPECT_EQ(pose("Kid"), "pick");
    EXPECT_TRUE(shown("Notes"));
    step(119);
    EXPECT_TRUE(shown("EpisodeCanvas/AtmPanel"));
    EXPECT_TRUE(shown("EpisodeCanvas/AtmPanel/Dollar"));
    step();
    EXPECT_FALSE(shown("EpisodeCanvas/AtmPanel"));
    EXPECT_FALSE(at("EpisodeCanvas/AtmPanel/Dollar").activeSelf());
    EXPECT_TRUE(shown("Notes"));
    EXPECT_FALSE(wonPopup()) << "drawing money is not an outcome";
}

}  // namespace gift_and_cash_cases
}  // namespace mg::action_test
