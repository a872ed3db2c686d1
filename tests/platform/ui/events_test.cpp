/*
 * Checks how a button's events reach other objects by the two routes an event offers: persistent
 * calls, which give a target, an operation and an argument as data, and listeners, which are
 * functions tied to an owning component. A typical test fills one or both on the OK button, clicks
 * it, and reads the result from the Counter on LevelManager or from a local record. The tests also
 * pin down failure: a call that cannot be made or that throws is logged, and the calls after it
 * still act.
 */
#include "ui_test_support.h"

#include "tests/support/log_watch.h"

#include <gtest/gtest.h>

using namespace mg;
using namespace mg::test;

namespace {

class Events : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        hud = &canvas("HUD");
        target = &world.createObject("LevelManager");
        counter = &target->addComponent<Counter>();
        ok = &button(*hud, "OK", {0, 0});
    }
    void click() {
        ui.press(ok->gameObject());
        step();
    }
    GameObject* hud = nullptr;
    GameObject* target = nullptr;
    Counter* counter = nullptr;
    Button* ok = nullptr;
};

TEST_F(Events, BindingsPassTheirAuthoredArgument) {
    PersistentCall add = binding(*target, "Add", CallArgument::Int);
    add.intValue = 7;
    PersistentCall speed = binding(*target, "SetSpeed", CallArgument::Int);  // an int goes to a float operation
    speed.intValue = 3;
    PersistentCall say = binding(*target, "Say", CallArgument::String);
    say.stringValue = "hello";
    ok->onClick.persistentCalls = {add, speed, say};
    click();
    EXPECT_EQ(counter->lastInt, 7);
    // Add raises the click count by its argument, so a single click takes both lastInt and clicks
    // to 7.
    EXPECT_EQ(counter->clicks, 7);
    EXPECT_EQ(counter->lastFloat, 3.0f);
    EXPECT_EQ(counter->lastText, "hello");
    EXPECT_EQ(world.errorCount(), 0u);
}

TEST_F(Events, ANamedComponentClassPicksTheReceiver) {
    auto& second = target->addComponent<Counter>();
    PersistentCall onFirst = binding(*target, "Click");
    ok->onClick.persistentCalls = {onFirst};
    click();
    EXPECT_EQ(counter->clicks, 1) << "without a class: the first component that has the operation";
    EXPECT_EQ(second.clicks, 0);

    PersistentCall named = binding(*target, "Click");
    // Both components are of this class, so the name still leads to the first one, whose count
    // goes from 1 to 2.
    named.component = "Counter";
    ok->onClick.persistentCalls = {named};
    click();
    EXPECT_EQ(counter->clicks, 2);
}

TEST_F(Events, SetActiveSwitchesTheTargetObject) {
    GameObject& popup = world.createObject("Popup", hud);
    PersistentCall hide = binding(popup, "SetActive", CallArgument::Bool);
    // SetActive belongs to the object itself and not to one of its components, which the binding
    // says by giving GameObject as the class.
    hide.component = "GameObject";
    hide.boolValue = false;
    ok->onClick.persistentCalls = {hide};
    click();
    EXPECT_FALSE(popup.activeSelf());
}

// make is a plain function pointer, so the lambdas in the table cannot capture anything and get
// the target as a parameter.
struct BadBinding {
    const char* name;
    PersistentCall (*make)(GameObject& target);
    const char* logged;
};

TEST_F(Events, ABindingThatCannotBeCalledSaysWhyAndCallsNothing) {
    const BadBinding cases[] = {
        {"unknown operation", [](GameObject& t) { return binding(t, "Clik"); },
         "no operation \"Clik\" on any component of LevelManager (did you mean \"Click\"?)"},
        {"wrong argument kind", [](GameObject& t) {
             auto c = binding(t, "Add", CallArgument::String);
             c.stringValue = "7";
             return c;
         }, "takes int, the binding passes string"},
        {"argument for an operation without one", [](GameObject& t) { return binding(t, "Click", CallArgument::Int); },
         "takes none, the binding passes int"},
        {"unknown class", [](GameObject& t) {
             auto c = binding(t, "Click");
             c.component = "Countr";
             return c;
         }, "binding names unknown class \"Countr\" (did you mean \"Counter\"?)"},
        {"event value on an event without one", [](GameObject& t) { return binding(t, "Add", CallArgument::EventValue); },
         "argument EventValue on an event that carries no value"},
        {"no target", [](GameObject&) { return PersistentCall{}; }, "has no target"},
    };
    for (const BadBinding& k : cases) {
        // The path prefix checked below is the same for all six cases, so the log is watched anew
        // in each pass; otherwise the first case's message could pass for the later ones.
        const test_support::LogWatch fresh(world.log());
        // The good binding stands second, so its count shows that a failed call does not stop the
        // list: one click for each of the six cases gives 6.
        ok->onClick.persistentCalls = {k.make(*target), binding(*target, "Click")};
        click();
        EXPECT_TRUE(fresh.contains(k.logged)) << k.name;
        EXPECT_TRUE(fresh.contains("HUD/OK [Button] onClick: ")) << k.name;
    }
    EXPECT_EQ(counter->clicks, static_cast<int>(std::size(cases))) << "only the good binding after each bad one acted";
}

TEST_F(Events, BindingProblemsAreReportedWhenTheButtonIsCreated) {
    GameObject& inactive = world.createObject("Later", hud);
    // Made inactive before the button is added, so that the button's creation waits for
    // setActive(true) and finds the binding already in place. The report then comes without a
    // click.
    inactive.setActive(false);
    inactive.addComponent<UiRect>();
    auto& b = inactive.addComponent<Button>();
    b.onClick.persistentCalls = {binding(*target, "Missing")};
    EXPECT_FALSE(world.log().contains("Missing"));
    inactive.setActive(true);
    EXPECT_TRUE(world.log().contains("HUD/Later [Button] onClick: no operation \"Missing\""));
}

TEST_F(Events, ListenersActAfterBindingsAndDuplicatesActEachTime) {
    std::vector<std::string> order;
    ok->onClick.persistentCalls = {binding(*target, "Click")};
    ok->onClick.addListener(*counter, [&] { order.push_back("listener saw " + std::to_string(counter->clicks)); });
    ok->onClick.addListener(*counter, [&] { order.push_back("again"); });
    ok->onClick.addListener(*counter, [&] { order.push_back("again"); });
    click();
    EXPECT_EQ(order, (std::vector<std::string>{"listener saw 1", "again", "again"}));
    EXPECT_EQ(ok->onClick.listenerCount(), 3u);
    // Only the listeners go: the next click still runs the binding, which takes the count to 2,
    // while the record stays at three entries.
    ok->onClick.removeAllListeners();
    click();
    EXPECT_EQ(order.size(), 3u);
    EXPECT_EQ(counter->clicks, 2);
}

TEST_F(Events, AListenerAddedDuringAClickActsFromTheNextClick) {
    int early = 0, late = 0;
    ok->onClick.addListener(*counter, [&] {
        ++early;
        // Added while the event is being sent out, so it misses that round. Each click adds one
        // more: late is 0 after the first click, 1 after the second, and a third would bring it to
        // 3.
        ok->onClick.addListener(*counter, [&] { ++late; });
    });
    click();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);
    click();
    EXPECT_EQ(early, 2);
    EXPECT_EQ(late, 1) << "the one added by the first click; the second click's addition waits";
}

TEST_F(Events, AListenerOfADestroyedComponentNeverActs) {
    GameObject& door = world.createObject("Door");
    auto& owner = door.addComponent<Counter>();
    int acted = 0;
    // The listener is tied to owner and also uses it, so running it after the destruction would
    // touch a component that is gone.
    ok->onClick.addListener(owner, [&] {
        ++acted;
        owner.Click();
    });
    click();
    EXPECT_EQ(acted, 1);

    world.destroy(owner);
    ui.press(ok->gameObject());
    step();  // the press comes before the end of the frame: the component is on its way out
    EXPECT_EQ(acted, 1);
    click();  // and after it is gone
    EXPECT_EQ(acted, 1);
    EXPECT_EQ(world.errorCount(), 0u);
}

TEST_F(Events, AThrowingListenerIsLoggedAndTheOthersStillAct) {
    int after = 0;
    ok->onClick.addListener(*counter, [] { throw MissingReference("the HUD text"); });
    ok->onClick.addListener(*counter, [&] { ++after; });
    click();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(world.errorCount(), 1u);
    // The message names the listener's owner, unlike a failed binding, which is reported under the
    // button that holds it.
    EXPECT_TRUE(world.log().contains("LevelManager [Counter] onClick: missing reference: the HUD text"));
}

TEST_F(Events, PressAndReleaseBindingsOnOneHoldButton) {
    auto& hold = ok->gameObject().addComponent<PointerEvents>();
    PersistentCall begin = binding(*target, "Say", CallArgument::String);
    begin.stringValue = "gym5";
    PersistentCall giveUp = binding(*target, "Add", CallArgument::Int);
    giveUp.intValue = 1;
    hold.onDown.persistentCalls = {begin};
    hold.onUp.persistentCalls = {giveUp};
    std::vector<std::string> seen;
    hold.onUp.addListener(*counter, [&] { seen.push_back("released"); });

    mouseDown({960, 540});
    step();
    EXPECT_EQ(counter->lastText, "gym5");
    EXPECT_EQ(counter->clicks, 0);
    // The release binding adds 1 to clicks, so a count still at 0 after 30 more steps shows that
    // holding alone sends no release.
    step(30);
    EXPECT_EQ(counter->clicks, 0) << "held";
    world.input().queueMouseMove({100, 100});
    step();
    mouseUp({100, 100});  // let go away from the button: the release still goes to it
    step();
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"released"}));
}

TEST_F(Events, PressSendsDownThenUpThenClick) {
    auto& hold = ok->gameObject().addComponent<PointerEvents>();
    std::vector<std::string> seen;
    hold.onDown.addListener(*counter, [&] { seen.push_back("down"); });
    hold.onUp.addListener(*counter, [&] { seen.push_back("up"); });
    ok->onClick.addListener(*counter, [&] { seen.push_back("click"); });
    click();
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));
}

}  // namespace
