/*
 * Checks that UI components can be authored as scene data: their fields are registered by name,
 * read from JSON, written back and copied with a template. The tests look a field up through its
 * class info and pass it to the field reader together with a context that turns scene ids into
 * objects. Bindings read this way are then exercised by pressing the button and stepping the
 * world, which shows that they reach their targets and not just that they parse.
 */
#include "ui_test_support.h"
#include "platform/scene/field_json.h"

#include <gtest/gtest.h>

#include <map>

using namespace mg;
using namespace mg::test;

namespace {

// Resolves scene ids as a loader does: objects by id, components as the first of the wanted class on an object.
class SceneIds : public FieldContext {
public:
    // Holds plain pointers into the world, which must outlive this map. The transparent comparator
    // lets find take a string_view without building a string.
    std::map<std::string, GameObject*, std::less<>> objects;
    GameObject* objectById(std::string_view id) override {
        auto it = objects.find(id);
        return it == objects.end() ? nullptr : it->second;
    }
    // An unknown id and an object without the wanted class both give null, so the caller cannot
    // tell them apart.
    Component* componentById(std::string_view id, const ClassInfo& wanted) override {
        GameObject* o = objectById(id);
        return o ? o->getComponent(wanted) : nullptr;
    }
    // Searches by value, so it is linear in the number of ids. An object listed under two ids
    // gives the one that sorts first, and an unlisted object gives an empty string.
    std::string idOf(const GameObject* o) override {
        for (const auto& [id, object] : objects)
            if (object == o) return id;
        return {};
    }
    std::string idOf(const Component* c) override { return idOf(&c->gameObject()); }
};

// A failed ASSERT returns from this helper only: the remaining fields stay unread and the calling
// test carries on.
void readFields(Component& c, const Json& fields, SceneIds& ids) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* f = c.classInfo().field(it.key());
        ASSERT_NE(f, nullptr) << c.className() << "." << it.key();
        readField(*f, f->ownerOf(&c), it.value(), ids);
    }
}

class Authoring : public UiWorld {};

TEST_F(Authoring, EveryUiClassIsRegisteredWithItsSceneFields) {
    const std::map<std::string, std::vector<std::string>> expected = {
        {"UiRect", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}},
        {"Canvas", {"sortingOrder"}},
        {"CanvasGroup", {"alpha", "interactable", "blocksRaycasts"}},
        {"Image", {"color", "raycastTarget", "sprite", "type", "fillMethod", "fillAmount", "fillOrigin"}},
        {"Text", {"color", "raycastTarget", "text", "font", "fontSize", "alignment", "richText"}},
        {"RawImage", {"texture"}},
        {"Button", {"interactable", "transition", "colors", "targetGraphic", "onClick"}},
        {"PointerEvents", {"onPointerDown", "onPointerUp"}},
        {"Dropdown", {"interactable", "options", "value", "template", "captionText", "itemText", "itemImage", "onValueChanged"}},
        {"Slider", {"interactable", "minValue", "maxValue", "wholeNumbers", "value", "direction", "fillRect", "onValueChanged"}},
    };
    for (const auto& [name, fields] : expected) {
        const ClassInfo* info = Registry::global().find(name);
        // The loop below dereferences the class info, so a missing class has to stop the test
        // here.
        ASSERT_NE(info, nullptr) << name;
        for (const std::string& f : fields) EXPECT_NE(info->field(f), nullptr) << name << "." << f;
    }
    EXPECT_TRUE(Registry::global().find("Button")->isA(*Registry::global().find("Selectable")));
    EXPECT_NE(Registry::global().find("Dropdown")->operation("Show"), nullptr);
}

// The first binding names no component and the second names Counter; both must find their
// operation on the same object. Add receives the 4 and Say the text, so each call has to pick the
// argument its kind selects.
TEST_F(Authoring, AButtonsOnClickIsReadFromTheSceneAndCalls) {
    GameObject& c = canvas();
    GameObject& manager = world.createObject("GameManager");
    auto& counter = manager.addComponent<Counter>();
    GameObject& b = image(c, "Next", {0, 0}, {200, 80});
    auto& button = b.addComponent<Button>();
    SceneIds ids;
    ids.objects = {{"gm", &manager}, {"next", &b}};
    readFields(button, Json::parse(R"({
        "interactable": true,
        "transition": "ColorTint",
        "colors": {"pressedColor": [0.5, 0.5, 0.5, 1]},
        "onClick": [
            {"target": {"ref": "gm"}, "operation": "Add", "argument": "Int", "intValue": 4},
            {"target": {"ref": "gm"}, "component": "Counter", "operation": "Say", "argument": "String", "stringValue": "next"}
        ]})"), ids);
    EXPECT_EQ(button.colors.pressedColor, (Color{0.5f, 0.5f, 0.5f, 1}));
    ASSERT_EQ(button.onClick.persistentCalls.size(), 2u);

    ui.press(b);
    step();
    EXPECT_EQ(counter.lastInt, 4);
    EXPECT_EQ(counter.lastText, "next");

    // Writing takes the opposite way through the context: the target pointer is turned back into
    // the id "gm" by idOf.
    const Json written = writeField(*button.classInfo().field("onClick"), &button, ids);
    EXPECT_EQ(written[0]["target"], Json::parse(R"({"ref": "gm"})"));
    EXPECT_EQ(written[0]["argument"], "Int");
    EXPECT_EQ(written[1]["stringValue"], "next");
}

TEST_F(Authoring, BadSceneValuesAreRefusedWithTheirPlace) {
    auto& button = world.createObject("B").addComponent<Button>();
    SceneIds ids;
    const FieldInfo* onClick = button.classInfo().field("onClick");
    // The reader is handed the list itself, so the error's path starts at the element index,
    // giving "[0].argument" with no field name in front. FAIL is reached only if nothing was
    // thrown.
    try {
        readField(*onClick, &button, Json::parse(R"([{"operation": "Go", "argument": "Integer"}])"), ids);
        FAIL() << "an unknown argument kind was accepted";
    } catch (const FieldError& e) {
        EXPECT_EQ(e.path(), "[0].argument");
        EXPECT_NE(std::string(e.what()).find("unknown enum value \"Integer\""), std::string::npos) << e.what();
    }
    try {
        readField(*onClick, &button, Json::parse(R"([{"operaton": "Go"}])"), ids);
        FAIL() << "a misspelt key was accepted";
    } catch (const FieldError& e) {
        EXPECT_NE(std::string(e.what()).find("did you mean \"operation\"?"), std::string::npos) << e.what();
    }
}

// The binding's target is the template itself, so copying must redirect it to the copy; otherwise
// pressing the copy would count on the original. The listener added in code belongs to the running
// original and must not be carried over.
TEST_F(Authoring, ACopiedTemplateBindsIntoTheCopyAndLeavesRunTimeListenersBehind) {
    GameObject& c = canvas();
    GameObject& templ = panel(c, "Card", {0, 0}, {300, 300});
    auto& own = templ.addComponent<Counter>();
    GameObject& b = image(templ, "Pick", {0, 0}, {100, 100});
    auto& button = b.addComponent<Button>();
    button.onClick.persistentCalls = {binding(templ, "Click")};
    int listened = 0;
    button.onClick.addListener(own, [&] { ++listened; });

    GameObject& copy = world.instantiate(templ, &c);
    Button* copiedButton = copy.findChild("Pick")->getComponent<Button>();
    ASSERT_NE(copiedButton, nullptr);
    EXPECT_EQ(copiedButton->onClick.persistentCalls[0].target.get(), &copy);
    EXPECT_EQ(copiedButton->onClick.listenerCount(), 0u);

    ui.press(*copy.findChild("Pick"));
    step();
    // Three counts separate the outcomes: the copy's counter alone moves, while the template's
    // counter and the listener stay at 0.
    EXPECT_EQ(copy.getComponent<Counter>()->clicks, 1);
    EXPECT_EQ(own.clicks, 0);
    EXPECT_EQ(listened, 0);
}

}  // namespace
