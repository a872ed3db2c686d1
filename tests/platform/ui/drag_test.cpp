/*
 * Plays simulated drags through the UI system and checks who hears of them, in what order, and
 * where the dragged item ends up. The fixture puts a slot and an apple on one canvas; Draggable
 * and Slot write their calls into a shared journal, which the tests compare after a step. Control
 * runs from the begin, through the moves, to the drop on the slot and then to the item's end of
 * drag. That last order matters, because the end handler looks at the item's parent to learn
 * whether a slot took it.
 */
#include "ui_test_support.h"

#include <gtest/gtest.h>

using namespace mg;
using namespace mg::test;

namespace {

// A picture item as the drag-and-drop episodes use it: it stops blocking hits while dragged so that the slot
// under the finger receives the drop, follows the pointer, and goes back unless a slot took it.
class Draggable : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    Vec3 oldPosition{0};
    GameObject* oldParent = nullptr;
    bool letHitsThrough = true;
    std::vector<Vec2> dragPositions;

    // The place and the parent are saved before the first move can change them; onEndDrag needs
    // both to decide whether to send the item back, and where to.
    void onBeginDrag(PointerEvent& e) override {
        uiJournal().push_back("begin " + gameObject().name());
        oldPosition = gameObject().position();
        oldParent = gameObject().parent();
        if (letHitsThrough) getComponent<CanvasGroup>()->blocksRaycasts = false;
        EXPECT_EQ(e.pointerDrag.get(), &gameObject());
    }
    void onDrag(PointerEvent& e) override {
        gameObject().setPosition(Vec3(e.position, 0));
        dragPositions.push_back(e.position);
    }
    // This relies on the drop being sent first: a slot that accepts the item has already changed
    // its parent, so an unchanged parent means that no slot took it. Hits are blocked again in
    // either case, so that the item can be pressed for another drag.
    void onEndDrag(PointerEvent&) override {
        uiJournal().push_back("end " + gameObject().name());
        getComponent<CanvasGroup>()->blocksRaycasts = true;
        if (gameObject().parent() == oldParent) gameObject().setPosition(oldPosition);
    }
};

class Slot : public Component, public DropHandler {
public:
    std::string accepts;
    PointerEvent lastDrop;
    void onDrop(PointerEvent& e) override {
        lastDrop = e;
        GameObject* item = e.pointerDrag.get();
        uiJournal().push_back("drop " + (item ? item->name() : std::string("nothing")) + " on " + gameObject().name());
        if (item && item->name() == accepts) {
            // The parent is set first, because the local zero that follows is measured from the
            // new parent and so puts the item at the slot's centre.
            item->setParent(&gameObject());
            item->setLocalPosition(Vec3(0));
        }
    }
};

class Drags : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        GameObject& c = canvas("Board");
        GameObject& slotObject = image(c, "Slot", {400, 0}, {200, 200});
        slot = &slotObject.addComponent<Slot>();
        slot->accepts = "Apple";
        // Made after the slot, so as the later sibling it lies on top and is hit first where the
        // two overlap.
        item = &image(c, "Apple", {-400, 0}, {100, 100});
        item->addComponent<CanvasGroup>();
        drag = &item->addComponent<Draggable>();
    }
    Slot* slot = nullptr;
    GameObject* item = nullptr;
    Draggable* drag = nullptr;
    // The screen centres of the two objects: the canvas centre is (960, 540), so an offset of -400
    // gives 560 and +400 gives 1360.
    const Vec2 itemAt{560, 540};
    const Vec2 slotAt{1360, 540};
};

TEST_F(Drags, TheDropOnTheSlotComesBeforeTheItemsEndOfDrag) {
    ui.dragFromTo(itemAt, slotAt, 4);
    step();
    EXPECT_EQ(uiJournal(), (std::vector<std::string>{"begin Apple", "drop Apple on Slot", "end Apple"}));
    EXPECT_EQ(item->parent(), &slot->gameObject());
    EXPECT_EQ(*item->getComponent<UiRect>()->screenPosition(), slotAt) << "parked at the slot's centre";
    EXPECT_EQ(drag->dragPositions, (std::vector<Vec2>{{760, 540}, {960, 540}, {1160, 540}, {1360, 540}}));
}

TEST_F(Drags, AnItemThatKeepsBlockingHitsHidesTheSlotFromTheDrop) {
    // The apple stays under the pointer for the whole drag and is hit before the slot, so the slot
    // gets no drop and the parent stays the canvas.
    drag->letHitsThrough = false;
    ui.dragFromTo(itemAt, slotAt, 4);
    step();
    EXPECT_EQ(uiJournal(), (std::vector<std::string>{"begin Apple", "end Apple"}));
    EXPECT_EQ(*item->getComponent<UiRect>()->screenPosition(), itemAt) << "went back";
}

TEST_F(Drags, DropOutsideAnySlotSendsOnlyTheEndOfDrag) {
    ui.dragFromTo(itemAt, {960, 100}, 3);
    step();
    EXPECT_EQ(uiJournal(), (std::vector<std::string>{"begin Apple", "end Apple"}));
    EXPECT_EQ(Vec2(item->position()), itemAt);
}

TEST_F(Drags, AWrongItemIsDroppedButNotTaken) {
    slot->accepts = "Pear";
    ui.dragFromTo(itemAt, slotAt, 2);
    step();
    EXPECT_EQ(uiJournal(), (std::vector<std::string>{"begin Apple", "drop Apple on Slot", "end Apple"}));
    EXPECT_NE(item->parent(), &slot->gameObject());
    EXPECT_EQ(Vec2(item->position()), itemAt);
}

TEST_F(Drags, TheDragBeginsAtTheThreshold) {
    const struct {
        float distance;
        bool drags;
    } cases[] = {{5, false}, {9.9f, false}, {10, true}, {30, true}};
    // A drag that begins also ends with the item back at itemAt, since the slot starts at x 1260
    // and is out of reach, so every case starts from the same place. The limit itself counts: 9.9
    // does not drag, 10 does.
    for (const auto& k : cases) {
        uiJournal().clear();
        ui.dragFromTo(itemAt, itemAt + Vec2(k.distance, 0), 1);
        step();
        EXPECT_EQ(!uiJournal().empty(), k.drags) << k.distance;
    }
    ui.setDragThreshold(50);
    uiJournal().clear();
    ui.dragFromTo(itemAt, itemAt + Vec2(30, 0), 1);
    step();
    EXPECT_TRUE(uiJournal().empty());
}

TEST_F(Drags, ADropCarriesThePressTheDraggedItemAndTheObjectUnderThePointer) {
    ui.dragFromTo(itemAt, slotAt + Vec2(10, 20), 2);
    step();
    const PointerEvent& e = slot->lastDrop;
    EXPECT_EQ(e.pressPosition, itemAt);
    EXPECT_EQ(e.position, slotAt + Vec2(10, 20));
    EXPECT_EQ(e.pointerDrag.get(), item);
    EXPECT_EQ(e.currentRaycast.get(), &slot->gameObject());
    EXPECT_TRUE(e.dragging);
    EXPECT_EQ(e.delta, Vec2(0.0f)) << "released where the last move ended";
}

TEST_F(Drags, AFingerDragsAcrossFrames) {
    world.input().queueTouch(0, itemAt, TouchPhase::Began);
    step();
    const Vec2 path[] = {{600, 540}, {800, 560}, {1100, 560}, {1350, 545}};
    // The first move is 40 long and already passes the threshold of 10, so the item follows from
    // the first frame on.
    for (Vec2 p : path) {
        world.input().queueTouch(0, p, TouchPhase::Moved);
        step();
        EXPECT_EQ(Vec2(item->position()), p) << "follows the finger";
    }
    ASSERT_NE(ui.pointer(0), nullptr);
    EXPECT_TRUE(ui.pointer(0)->dragging);
    world.input().queueTouch(0, {1350, 545}, TouchPhase::Ended);
    step();
    EXPECT_EQ(uiJournal(), (std::vector<std::string>{"begin Apple", "drop Apple on Slot", "end Apple"}));
    EXPECT_EQ(item->parent(), &slot->gameObject());
    EXPECT_EQ(ui.pointer(0), nullptr);
}

TEST_F(Drags, DraggingAPanelCancelsTheClickOfTheButtonPressedOnIt) {
    GameObject& c = *slot->gameObject().parent();
    GameObject& sheet = image(c, "Sheet", {0, -300}, {600, 200});
    sheet.addComponent<CanvasGroup>();
    sheet.addComponent<Draggable>();
    Button& b = button(sheet, "Inside", {0, 0}, {100, 100});
    std::vector<std::string> seen;
    auto& watcher = world.createObject("Watcher").addComponent<Counter>();
    b.onClick.addListener(watcher, [&] { seen.push_back("click"); });
    auto& hold = b.gameObject().addComponent<PointerEvents>();
    hold.onUp.addListener(watcher, [&] { seen.push_back("up"); });

    // The pointer ends at x 1000, within the button's original span of 910 to 1010, so it is the
    // drag, and not leaving the button, that stops the click.
    ui.dragFromTo({960, 240}, {960 + 40, 240}, 2);
    step();
    EXPECT_EQ(seen, (std::vector<std::string>{"up"})) << "the drag took the pointer: release at once, no click";
    EXPECT_EQ(uiJournal().front(), "begin Sheet");
}

}  // namespace
