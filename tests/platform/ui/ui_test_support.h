/*
 * Sets up a UI world for tests and builds its objects in layers: a panel is an object with a
 * rectangle, an image is a panel with an Image, and a button is an image with a Button. Mouse
 * helpers put events in the world's input, so a test calls step() after them before it looks at
 * the result. Counter stands at the receiving end of persistent calls made by binding() and keeps
 * the arguments it was given.
 */
#pragma once
// A world with the UI installed and helpers that build small UI trees in code.
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mg::test {

constexpr float kFrame = 1.0f / 60.0f;

// Shared journal of what the test components saw, in order.
inline std::vector<std::string>& uiJournal() {
    // A static local of an inline function is one vector for the whole program, whichever test
    // file calls it, and it outlives each test.
    static std::vector<std::string> j;
    return j;
}

// Operations that bindings call.
class Counter : public Component {
public:
    int clicks = 0;
    int lastInt = 0;
    float lastFloat = 0.0f;
    std::string lastText;
    void Click() { ++clicks; }
    // Adds to the same count as Click, so Click followed by Add(3) leaves clicks at 4 and lastInt
    // at 3.
    void Add(int n) {
        lastInt = n;
        clicks += n;
    }
    void SetSpeed(float f) { lastFloat = f; }
    void Say(std::string s) { lastText = std::move(s); }
    // The strings here are the names a binding has to use for its operation.
    static void reflect(ClassBuilder<Counter>& c) {
        c.op("Click", &Counter::Click).op("Add", &Counter::Add).op("SetSpeed", &Counter::SetSpeed).op("Say", &Counter::Say);
    }
};

inline void registerTestTypes() {
    registerUiTypes();
    Registry::global().registerModule("ui tests", [](Registry& r) { MG_REGISTER(r, Counter); });
}

class UiWorld : public ::testing::Test {
protected:
    // A fixture that overrides SetUp calls this first, or the journal would still hold the entries
    // of an earlier test.
    void SetUp() override {
        uiJournal().clear();
    }

    GameObject& canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject& o = world.createObject(name);
        o.addComponent<Canvas>().sortingOrder = sortingOrder;
        return o;
    }

    // A UI object with a rectangle of `size` whose pivot sits `position` from the centre of its parent.
    GameObject& panel(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
        GameObject& o = world.createObject(name, &parent);
        UiRect& r = o.addComponent<UiRect>();
        r.setSizeDelta(size);
        r.setAnchoredPosition(position);
        return o;
    }

    GameObject& image(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
        GameObject& o = panel(parent, name, position, size);
        o.addComponent<Image>();
        return o;
    }

    Button& button(GameObject& parent, const std::string& name, Vec2 position, Vec2 size = Vec2(200, 80)) {
        GameObject& o = image(parent, name, position, size);
        return o.addComponent<Button>();
    }

    // Screen point of a UI object's centre.
    Vec2 centreOf(GameObject& o) {
        // The object must have a UiRect, as the component pointer is used unchecked; a rectangle
        // without a screen position gives (-1, -1).
        auto r = o.getComponent<UiRect>()->screenRect();
        return r ? r->center() : Vec2(-1);
    }

    void mouseDown(Vec2 at) {
        // The move goes in before the button, so that the press happens at the new point.
        world.input().queueMouseMove(at);
        world.input().queueMouseButton(0, true);
    }
    void mouseUp(Vec2 at) {
        world.input().queueMouseMove(at);
        world.input().queueMouseButton(0, false);
    }
    void step(int frames = 1) { world.stepFrames(frames, kFrame); }

    // Declared before ui, whose initializer needs a constructed world; members are initialized in
    // the order of declaration.
    World world;
    UiSystem& ui = installUi(world);
};

// The operation is matched by name, and CallArgument::EventValue hands over the value of the event
// itself.
inline PersistentCall binding(GameObject& target, std::string operation, CallArgument argument = CallArgument::None) {
    PersistentCall c;
    c.target.reset(&target);
    c.operation = std::move(operation);
    c.argument = argument;
    return c;
}

}  // namespace mg::test
