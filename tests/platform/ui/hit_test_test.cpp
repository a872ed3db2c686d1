/*
 * Checks which object a screen point hits and in what order objects are drawn. The tests build
 * small canvases, then ask raycast for the topmost object, raycastAll for the stack from the top
 * down, and drawList for what is drawn from the bottom up. The answers follow the state at the
 * time of the call, so a test can switch a component and ask again without a step between.
 * Coordinates start at the bottom left, with (960, 540) as the centre of the screen.
 */
#include "ui_test_support.h"

#include <gtest/gtest.h>

using namespace mg;
using namespace mg::test;

namespace {

// A miss becomes a word, so that hits and misses can be compared in one table.
std::string nameOf(GameObject* o) { return o ? o->name() : "nothing"; }

std::vector<std::string> namesOf(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (GameObject* o : objects) out.push_back(o->name());
    return out;
}

class HitTesting : public UiWorld {};

// Window (400x400 at the centre) holds Back and, on top of it as a later sibling, Front; Front has a Badge child
// poking out of its corner. A second canvas with a higher sorting order, made first, holds Toast.
TEST_F(HitTesting, TopMostIsTheLaterSiblingThenTheDeeperChildThenTheHigherCanvas) {
    // Made before the HUD, so hierarchy order alone would put it below; its sorting order of 5
    // against 0 is what brings Toast over Footer.
    GameObject& popups = canvas("Popups", 5);
    image(popups, "Toast", {0, -400}, {600, 100});
    GameObject& hud = canvas("HUD", 0);
    GameObject& window = image(hud, "Window", {0, 0}, {400, 400});
    image(window, "Back", {-50, 0}, {200, 200});
    GameObject& front = image(window, "Front", {50, 0}, {200, 200});
    image(front, "Badge", {100, 100}, {60, 60});
    image(hud, "Footer", {0, -400}, {1920, 200});

    // In screen units Window spans x 760 to 1160, Back 810 to 1010 and Front 910 to 1110, so Back
    // and Front overlap from 910 to 1010. Badge is centred on Front's upper right corner at (1110,
    // 640).
    struct Case {
        Vec2 at;
        const char* expected;
    } cases[] = {
        {{960 - 120, 540}, "Back"},   // Back only
        {{960 - 10, 540}, "Front"},   // Back and Front overlap: the later sibling
        {{960 + 150, 640}, "Badge"},  // the child over its parent, also outside the parent
        {{960 + 185, 540 - 185}, "Window"},
        {{100, 140}, "Footer"},
        {{960, 140}, "Toast"},        // the canvas with the higher order, though it comes first
        {{10, 1070}, "nothing"},
    };
    for (const Case& k : cases) EXPECT_EQ(nameOf(ui.raycast(k.at)), k.expected) << k.at.x << "," << k.at.y;
    EXPECT_EQ(namesOf(ui.raycastAll({960 + 10, 540})), (std::vector<std::string>{"Front", "Back", "Window"}));
}

TEST_F(HitTesting, EqualSortingOrdersStackInHierarchyOrder) {
    GameObject& first = canvas("First", 2);
    image(first, "A", {0, 0}, {100, 100});
    GameObject& second = canvas("Second", 2);
    image(second, "B", {0, 0}, {100, 100});
    EXPECT_EQ(nameOf(ui.raycast({960, 540})), "B");
    // Now it is 1 against 2, so A wins although its canvas comes first in the hierarchy.
    second.getComponent<Canvas>()->sortingOrder = 1;
    EXPECT_EQ(nameOf(ui.raycast({960, 540})), "A");
}

struct Blocker {
    const char* name;
    void (*apply)(GameObject& cover);
    const char* expected;
};

TEST_F(HitTesting, WhatLetsHitsThroughToTheObjectBelow) {
    const Blocker cases[] = {
        {"nothing changed", [](GameObject&) {}, "Cover"},
        {"raycastTarget off", [](GameObject& c) { c.getComponent<Image>()->raycastTarget = false; }, "Below"},
        {"graphic disabled", [](GameObject& c) { c.getComponent<Image>()->setEnabled(false); }, "Below"},
        {"object inactive", [](GameObject& c) { c.setActive(false); }, "Below"},
        {"group blocksRaycasts off", [](GameObject& c) { c.addComponent<CanvasGroup>().blocksRaycasts = false; }, "Below"},
        {"group only not interactable", [](GameObject& c) { c.addComponent<CanvasGroup>().interactable = false; }, "Cover"},
        {"group with alpha 0", [](GameObject& c) { c.addComponent<CanvasGroup>().setAlpha(0); }, "Cover"},
        {"disabled group", [](GameObject& c) {
             auto& g = c.addComponent<CanvasGroup>();
             g.blocksRaycasts = false;
             g.setEnabled(false);
         }, "Cover"},
        {"nested canvas disabled", [](GameObject& c) {
             auto& nested = c.addComponent<Canvas>();
             nested.setEnabled(false);
         }, "Below"},
    };
    for (const Blocker& k : cases) {
        // Each case gets its own world, since the objects built for one case would otherwise still
        // be there to take the hit in the next.
        World w;
        UiSystem& u = installUi(w);
        GameObject& root = w.createObject("Canvas");
        root.addComponent<Canvas>();
        GameObject& below = w.createObject("Below", &root);
        below.addComponent<UiRect>().setSizeDelta({300, 300});
        below.addComponent<Image>();
        // Holder has no graphic and takes no hits itself; as the later sibling it puts Cover on
        // top of Below. The point asked for lies inside both images, so Below is the answer only
        // when Cover lets the hit through.
        GameObject& holder = w.createObject("Holder", &root);
        holder.addComponent<UiRect>().setSizeDelta({300, 300});
        GameObject& cover = w.createObject("Cover", &holder);
        cover.addComponent<UiRect>().setSizeDelta({200, 200});
        cover.addComponent<Image>();
        k.apply(cover);
        EXPECT_EQ(nameOf(u.raycast({960, 540})), k.expected) << k.name;
    }
}

TEST_F(HitTesting, AGroupAboveLetsTheWholeSubtreeThrough) {
    GameObject& c = canvas();
    image(c, "Below", {0, 0}, {500, 500});
    GameObject& popup = panel(c, "Popup", {0, 0}, {400, 400});
    image(popup, "Body", {0, 0}, {300, 300});
    // Set on the parent only, yet it also opens Body, which has no group of its own.
    popup.addComponent<CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(nameOf(ui.raycast({960, 540})), "Below");
}

TEST_F(HitTesting, DisabledCanvasTakesNoHitsWhileItsObjectsStayActive) {
    GameObject& c = canvas("HUD");
    GameObject& pause = image(c, "Pause", {0, 0}, {100, 100});
    c.getComponent<Canvas>()->setEnabled(false);
    EXPECT_TRUE(pause.activeInHierarchy());
    EXPECT_EQ(ui.raycast({960, 540}), nullptr);
    EXPECT_TRUE(ui.drawList().empty()) << "a disabled canvas draws nothing";
    c.getComponent<Canvas>()->setEnabled(true);
    EXPECT_EQ(nameOf(ui.raycast({960, 540})), "Pause");
}

TEST_F(HitTesting, EdgesOfTheRectangleCount) {
    GameObject& c = canvas();
    image(c, "Box", {0, 0}, {100, 100});
    EXPECT_EQ(nameOf(ui.raycast({910, 490})), "Box");
    EXPECT_EQ(nameOf(ui.raycast({1010, 590})), "Box");
    EXPECT_EQ(ui.raycast({1010.5f, 590}), nullptr);
}

TEST_F(HitTesting, DrawListIsBottomFirstWithGroupAlphaAndTint) {
    GameObject& c = canvas();
    GameObject& popup = image(c, "Popup", {0, 0}, {400, 400});
    popup.getComponent<Image>()->color = Color{1, 0, 0, 1};
    auto& group = popup.addComponent<CanvasGroup>();
    group.setAlpha(0.5f);
    Button& ok = button(popup, "OK", {0, 0});
    ok.setInteractable(false);
    auto& inner = ok.gameObject().addComponent<CanvasGroup>();
    inner.setAlpha(2.0f);  // clamped to 1
    EXPECT_EQ(inner.alpha(), 1.0f);

    const auto items = ui.drawList();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].object, &popup);
    EXPECT_EQ(items[0].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(items[1].object, &ok.gameObject());
    const Color d = ok.colors.disabledColor;
    // The group alphas multiply down the tree: 0.5 from the popup's group times 1 from the clamped
    // inner one. Unclamped, the 2 would cancel the 0.5.
    EXPECT_EQ(items[1].color, (Color{d.r, d.g, d.b, d.a * 0.5f}));
    // Corner 0 is the lower left and corner 2 the upper right: 200 by 80 around (960, 540).
    EXPECT_EQ(items[1].corners[0], Vec2(860, 500));
    EXPECT_EQ(items[1].corners[2], Vec2(1060, 580));
}

}  // namespace
