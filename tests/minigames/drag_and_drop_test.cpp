// Dragging picture items onto slots: an item follows the finger, a slot takes only items of its reference
// item's name (parking them centred on itself for good) and tells the controller "Slotted" or "NotSlotted";
// anything else goes back where its drag began.
#include "drag_fixture.h"

#include "platform/ui/canvas.h"
#include "tests/support/registration.h"

namespace mg::minigame_test {
namespace {

// A controller that counts the messages the slots send it.
class DropCounter : public Component {
public:
    // Messages arrive by name, so each handler is registered under the exact name a slot sends;
    // the tests read the effect through the two counters.
    static void reflect(ClassBuilder<DropCounter>& c) {
        c.op("Slotted", &DropCounter::Slotted).op("NotSlotted", &DropCounter::NotSlotted);
    }
    void Slotted() { ++right; }
    void NotSlotted() { ++wrong; }
    int right = 0;
    int wrong = 0;
};
// Registered at namespace scope, so the type name is known before a fixture puts it in the level
// data.
MG_TEST_REGISTRATION([](Registry& r) { r.add<DropCounter>("DropCounter"); });

// Items 0 and 2 are both "Fruit" and fit slot 0; item 1 is the only "Vegetable" and fits slot 1.
// The indices follow the order of the addItem and addSlot calls.
class DragAndDrop : public DragPanel {
protected:
    // The base SetUp must run first, because it creates the containers that addItem and addSlot
    // push into. Everything has to be added before loadPanel, which loads the level and records
    // the items.
    void SetUp() override {
        DragPanel::SetUp();
        addItem("Fruit", Vec2(-300, 300));
        addItem("Vegetable", Vec2(0, 300));
        addItem("Fruit", Vec2(300, 300));
        addSlot("Fruit", Vec2(-300, -300));
        addSlot("Vegetable", Vec2(300, -300));
        addController("DropCounter", "ep.ctl", Json::object());
        loadPanel();
        step();
    }
    DropCounter& counter() { return *at("Episode").getComponent<DropCounter>(); }
};

// The touch is queued phase by phase instead of through dragOnto, because the state in mid-drag
// has to be seen.
TEST_F(DragAndDrop, AnItemFollowsTheFingerWhileDraggedAndLetsHitsPassToWhatIsUnderIt) {
    GameObject& fruit = item(0);
    const Vec2 start = screenOf(fruit);
    world.input().queueTouch(0, start, TouchPhase::Began);
    step();
    world.input().queueTouch(0, start + Vec2(200, -150), TouchPhase::Moved);
    step();
    EXPECT_NEAR(screenOf(fruit).x, start.x + 200, 0.5f);
    EXPECT_NEAR(screenOf(fruit).y, start.y - 150, 0.5f);
    EXPECT_EQ(DraggableImage::DraggedItem(world).get(), &fruit);
    // With its raycasts off, the item under the finger no longer hides a slot beneath it from the
    // drop. They must come back on release, or the item could not be picked up again.
    EXPECT_FALSE(fruit.getComponent<CanvasGroup>()->blocksRaycasts);
    world.input().queueTouch(0, start + Vec2(200, -150), TouchPhase::Ended);
    step();
    EXPECT_TRUE(fruit.getComponent<CanvasGroup>()->blocksRaycasts);
    EXPECT_EQ(DraggableImage::DraggedItem(world).get(), nullptr);
}

TEST_F(DragAndDrop, AnItemDraggedInOneWorldIsNotDraggedInAnother) {
    GameObject& fruit = item(0);
    const Vec2 start = screenOf(fruit);
    world.input().queueTouch(0, start, TouchPhase::Began);
    step();
    world.input().queueTouch(0, start + Vec2(50, 0), TouchPhase::Moved);
    step();
    ASSERT_EQ(DraggableImage::DraggedItem(world).get(), &fruit);
    // The first drag is still open here, so a dragged item shared between worlds would show up in
    // this one.
    World other;
    EXPECT_EQ(DraggableImage::DraggedItem(other).get(), nullptr);
}

TEST_F(DragAndDrop, TheRightSlotParksTheItemCentredOnItForGoodAndSaysSlotted) {
    GameObject& fruit = item(0);
    dragOnto(fruit, slot(0));
    EXPECT_EQ(fruit.parent(), &slot(0));
    EXPECT_NEAR(distance(fruit.position(), slot(0).position()), 0.0f, 0.01f);
    EXPECT_EQ(counter().right, 1);
    EXPECT_EQ(counter().wrong, 0);
    EXPECT_EQ(SlotHandler::SlottedObject(world).get(), &fruit);
    step();
    // draggable() looks for the DraggableImage component, so false means the component itself is
    // gone, not merely switched off.
    EXPECT_FALSE(draggable(fruit)) << "a placed item cannot be dragged again";
    const Vec2 parked = screenOf(fruit);
    dragTo(fruit, Vec2(100, 100));
    EXPECT_EQ(fruit.parent(), &slot(0));
    EXPECT_NEAR(screenOf(fruit).x, parked.x, 0.5f);
    // The total stays at 1, so the second attempt sent neither message.
    EXPECT_EQ(counter().right + counter().wrong, 1);
}

TEST_F(DragAndDrop, OneSlotTakesEveryItemOfItsName) {
    dragOnto(item(0), slot(0));
    // Item 0 already lies centred on the slot and must not keep this drop from reaching it.
    dragOnto(item(2), slot(0));
    EXPECT_EQ(item(0).parent(), &slot(0));
    EXPECT_EQ(item(2).parent(), &slot(0));
    EXPECT_EQ(counter().right, 2);
}

TEST_F(DragAndDrop, AWrongSlotSaysNotSlottedAndTheItemGoesBack) {
    GameObject& vegetable = item(1);
    const Vec2 start = screenOf(vegetable);
    // Parent and position are both noted before the drag, since a refused item has to get both
    // back.
    const GameObject* parent = vegetable.parent();
    dragOnto(vegetable, slot(0));
    EXPECT_EQ(counter().wrong, 1);
    EXPECT_EQ(counter().right, 0);
    EXPECT_EQ(vegetable.parent(), parent);
    EXPECT_NEAR(screenOf(vegetable).x, start.x, 0.5f);
    EXPECT_NEAR(screenOf(vegetable).y, start.y, 0.5f);
    step();
    EXPECT_TRUE(draggable(vegetable)) << "it can be tried again";
    dragOnto(vegetable, slot(1));
    EXPECT_EQ(vegetable.parent(), &slot(1));
}

TEST_F(DragAndDrop, ADropOutsideEverySlotReturnsTheItemAndSendsNothing) {
    GameObject& fruit = item(0);
    const Vec2 start = screenOf(fruit);
    // dragTo takes a screen position, unlike addItem, whose coordinates count from the screen's
    // centre.
    dragTo(fruit, Vec2(960, 540));
    EXPECT_NEAR(screenOf(fruit).x, start.x, 0.5f);
    EXPECT_NEAR(screenOf(fruit).y, start.y, 0.5f);
    EXPECT_EQ(counter().right + counter().wrong, 0);
    EXPECT_TRUE(draggable(fruit));
}

TEST_F(DragAndDrop, ADropWhileNothingIsDraggedIsIgnored) {
    ASSERT_EQ(DraggableImage::DraggedItem(world).get(), nullptr) << "a fresh world drags nothing";
    PointerEvent event;
    // onDrop is called directly, since no finger drag is under way to deliver it.
    slot(0).getComponent<SlotHandler>()->onDrop(event);
    EXPECT_EQ(counter().right + counter().wrong, 0);
    EXPECT_EQ(slot(0).childCount(), 0u);
}

}  // namespace
}  // namespace mg::minigame_test
