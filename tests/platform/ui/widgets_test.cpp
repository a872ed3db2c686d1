/*
 * Writes values and sends presses to images, sliders, dropdowns and texts, then reads back what
 * each of them kept. Tests of plain values call the setters on a bare component, while those of
 * layout and presses build a canvas and step a frame before they look at the outcome. Listeners
 * gather change events in a vector, so that a missing, repeated or misplaced notification shows up
 * as a different list. NaN is checked apart from the out-of-range values, because it is refused
 * and logged instead of clamped.
 */
#include "platform/ui/rich_text.h"
#include "ui_test_support.h"
#include "platform/scene/field_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace mg;
using namespace mg::test;

namespace {

class Widgets : public UiWorld {};

// ---------------------------------------------------------------- fill amount

TEST_F(Widgets, FillAmountIsClampedOnEveryWrite) {
    auto& img = world.createObject("Meter").addComponent<Image>();
    // Both infinities end at a bound, and the smallest denormal has to survive unchanged: the
    // clamp may not round tiny amounts down to empty.
    const struct {
        float set;
        float expected;
    } cases[] = {{0.25f, 0.25f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-0.0f, 0.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f}, {-std::numeric_limits<float>::infinity(), 0.0f},
                 {std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::denorm_min()}};
    for (const auto& k : cases) {
        img.setFillAmount(k.set);
        EXPECT_EQ(img.fillAmount(), k.expected) << k.set;
        // EXPECT_EQ takes -0.0f and 0.0f as equal, so only the sign bit shows that a negative zero
        // was not kept.
        EXPECT_FALSE(std::signbit(img.fillAmount())) << k.set;
    }
    img.setFillAmount(0.4f);
    // NaN compares false with both bounds, so a plain pair of comparisons would let it through;
    // the setter keeps the last good value, 0.4.
    img.setFillAmount(std::nanf(""));
    EXPECT_EQ(img.fillAmount(), 0.4f);
    EXPECT_TRUE(world.log().contains("fill amount NaN refused; it stays 0.4"));
}

TEST_F(Widgets, ADrainingMeterReachesExactlyZero) {
    auto& img = world.createObject("Meter").addComponent<Image>();
    img.setFillAmount(0.3f);
    // About 0.0011667 a frame, which does not divide 0.3 evenly: 257 frames leave about 0.00017
    // and the 258th goes below zero.
    const float drain = kFrame / 100.0f + 0.001f;
    // Without the clamp the float32 sequence steps over zero: it never holds exactly 0.
    float raw = 0.3f;
    int frames = 0;
    // Counts the frames up to the first value that is not positive; raw then ends near -0.001.
    while (raw > 0.0f) {
        raw -= drain;
        ++frames;
    }
    EXPECT_NE(raw, 0.0f);
    // Repeats the same float subtractions through the setter, one fewer than the loop above
    // needed, so the meter is at its last positive amount.
    for (int i = 0; i < frames - 1; ++i) img.setFillAmount(img.fillAmount() - drain);
    EXPECT_GT(img.fillAmount(), 0.0f) << "not yet empty one frame before";
    img.setFillAmount(img.fillAmount() - drain);
    EXPECT_EQ(img.fillAmount(), 0.0f) << "empty means exactly 0";
    // Draining an empty meter further changes nothing.
    img.setFillAmount(img.fillAmount() - drain);
    EXPECT_EQ(img.fillAmount(), 0.0f);
}

TEST_F(Widgets, AuthoredFillAmountOutOfRangeReadsClamped) {
    auto& img = world.createObject("Bar").addComponent<Image>();
    // Reading a field needs a context that resolves references to objects and components. A plain
    // number refers to nothing, so these lookups can all answer with nothing.
    struct NoIds : FieldContext {
        GameObject* objectById(std::string_view) override { return nullptr; }
        Component* componentById(std::string_view, const ClassInfo&) override { return nullptr; }
        std::string idOf(const GameObject*) override { return {}; }
        std::string idOf(const Component*) override { return {}; }
    } ids;
    // Goes through the reflected field, the way of authored data, and not through a direct call of
    // setFillAmount; the 1.5 has to come out as 1 all the same.
    readField(*img.classInfo().field("fillAmount"), &img, Json(1.5), ids);
    EXPECT_EQ(img.fillAmount(), 1.0f);
}

// ---------------------------------------------------------------- slider

TEST_F(Widgets, SliderValueIsClampedToItsRangeOnEveryWrite) {
    // With whole numbers, 42.6 becomes 43, while 120.4 still ends at the maximum of 100. In the
    // reversed range 1..0, setting 2 gives 1.
    const struct {
        float min, max;
        bool whole;
        float set, expected;
    } cases[] = {
        {0, 1, false, 0.5f, 0.5f},   {0, 1, false, 1.7f, 1.0f},   {0, 1, false, -3.0f, 0.0f},
        {0, 100, false, 80, 80},     {0, 100, false, -20, 0},     {0, 100, true, 42.6f, 43},
        {0, 100, true, 120.4f, 100}, {10, 20, false, 5, 10},      {1, 0, false, 2, 1},  // reversed range
    };
    for (const auto& k : cases) {
        auto& s = world.createObject("Slider").addComponent<Slider>();
        // The range and the rounding come before the value, since a change of range can move a
        // value that is already set.
        s.setMinValue(k.min);
        s.setMaxValue(k.max);
        s.setWholeNumbers(k.whole);
        s.setValue(k.set);
        EXPECT_EQ(s.value(), k.expected) << k.min << ".." << k.max << " set " << k.set;
    }
}

TEST_F(Widgets, SliderNotifiesOnlyRealChangesIncludingThoseOfTheRange) {
    GameObject& holder = world.createObject("Health");
    auto& listener = holder.addComponent<Counter>();
    auto& s = holder.addComponent<Slider>();
    // Done before the listener is added, so that only later changes are recorded.
    s.setMaxValue(100);
    std::vector<float> seen;
    s.onValueChanged.addListener(listener, [&](float v) { seen.push_back(v); });
    s.setValue(100);
    s.setValue(100);
    s.setValue(150);  // clamped to 100: no change
    s.setValue(80);
    s.setMaxValue(60);  // the range shrinks under the value
    // Changes the value without an entry in seen, which is why the list ends at 60 although the
    // slider stands at 10.
    s.setValueWithoutNotify(10);
    s.setValue(std::nanf(""));
    EXPECT_EQ(seen, (std::vector<float>{100, 80, 60}));
    EXPECT_EQ(s.value(), 10.0f);
    EXPECT_TRUE(world.log().contains("value NaN refused; it stays 10"));
    EXPECT_FLOAT_EQ(s.normalizedValue(), 10.0f / 60.0f);
}

TEST_F(Widgets, SliderEventValueBindingPassesTheNewValue) {
    GameObject& target = world.createObject("Target");
    auto& counter = target.addComponent<Counter>();
    auto& s = world.createObject("Slider").addComponent<Slider>();
    // The call stores no number of its own: the 0.75 that reaches SetSpeed is the value carried by
    // the event.
    s.onValueChanged.persistentCalls = {binding(target, "SetSpeed", CallArgument::EventValue)};
    s.setValue(0.75f);
    EXPECT_EQ(counter.lastFloat, 0.75f);
}

TEST_F(Widgets, SliderFillFollowsTheValueAndAPressSetsIt) {
    GameObject& c = canvas();
    // The slider is 400 wide around the centre of a screen 1920 wide, so it spans x from 760 to
    // 1160.
    GameObject& root = panel(c, "Slider", {0, 0}, {400, 40});
    GameObject& area = world.createObject("Fill Area", &root);
    UiRect& areaRect = area.addComponent<UiRect>();
    // Stretched anchors with a size delta of zero make the area exactly as large as the slider.
    areaRect.setAnchors({0, 0}, {1, 1});
    areaRect.setSizeDelta({0, 0});
    GameObject& fill = world.createObject("Fill", &area);
    UiRect& fillRect = fill.addComponent<UiRect>();
    // With no size of its own, the fill extends just as far as its anchors, and these are what the
    // slider moves.
    fillRect.setSizeDelta({0, 0});
    fill.addComponent<Image>();
    auto& s = root.addComponent<Slider>();
    s.fillRect = fillRect;
    // At a value of 0.25 the fill ends at x = 860, so the press at 1060 lands beyond it, on this
    // image of the slider itself.
    root.addComponent<Image>();

    s.setValue(0.25f);
    EXPECT_EQ(fillRect.anchorMax(), Vec2(0.25f, 1.0f));
    EXPECT_NEAR(fillRect.screenRect()->max.x, 760 + 100, 1e-3f);

    // 300 of the 400 units from the left edge gives 0.75.
    ui.tapAt({760 + 300, 540});
    step();
    EXPECT_FLOAT_EQ(s.value(), 0.75f);
    s.setInteractable(false);
    // This press would give 0.25 if the slider still took input.
    ui.tapAt({760 + 100, 540});
    step();
    EXPECT_FLOAT_EQ(s.value(), 0.75f) << "a non-interactable slider only shows its value";
}

// ---------------------------------------------------------------- dropdown

class Dropdowns : public UiWorld {
protected:
    // Builds a dropdown with a caption and a listener that notes each reported value in changes.
    // The base SetUp runs first, and the options are left to the tests.
    void SetUp() override {
        UiWorld::SetUp();
        GameObject& c = canvas();
        GameObject& o = image(c, "ObjectiveList", {0, 300}, {600, 60});
        list = &o.addComponent<Dropdown>();
        GameObject& caption = panel(o, "Label", {0, 0}, {500, 50});
        list->captionText = caption.addComponent<Text>();
        listener = &world.createObject("HUD_PopupManager").addComponent<Counter>();
        list->onValueChanged.addListener(*listener, [this](int v) { changes.push_back(v); });
    }
    Dropdown* list = nullptr;
    Counter* listener = nullptr;
    std::vector<int> changes;
};

TEST_F(Dropdowns, ValueIsClampedAtTheLastEntry) {
    list->clearOptions();
    list->addOptions(std::vector<std::string>{"Go to the gym", "Lift weights", "Go home"});
    // Three entries make 2 the last index. Setting 2 after 7 finds the value already there and
    // reports nothing, so five writes give the four changes 1, 2, 0, 2.
    const struct {
        int set, expected;
    } cases[] = {{1, 1}, {7, 2}, {2, 2}, {-4, 0}, {3, 2}};
    for (const auto& k : cases) {
        list->setValue(k.set);
        EXPECT_EQ(list->value(), k.expected) << k.set;
    }
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 0, 2}));
    EXPECT_EQ(list->captionText->text(), "Go home");
}

TEST_F(Dropdowns, ClearingAndRefillingAsTheObjectiveListDoes) {
    list->addOptions(std::vector<std::string>{"old"});
    // The value is 0 already, so this reports nothing, and neither do the clearing or the write to
    // the empty list. The later step to 1 is the only change.
    list->setValue(0);
    list->clearOptions();
    EXPECT_TRUE(list->options().empty());
    EXPECT_EQ(list->value(), 0);
    EXPECT_EQ(list->captionText->text(), "");
    list->setValue(5);
    EXPECT_EQ(list->value(), 0) << "no entries: stays at 0";
    list->addOptions(std::vector<std::string>{"Sit in the car", "Drive to the school"});
    list->setValue(1);
    EXPECT_EQ(list->options()[1].text, "Drive to the school");
    EXPECT_EQ(list->captionText->text(), "Drive to the school");
    EXPECT_EQ(changes, (std::vector<int>{1}));
}

TEST_F(Dropdowns, ShowAndHideOpenAndCloseTheList) {
    list->addOptions(std::vector<std::string>{"a", "b"});
    EXPECT_FALSE(list->isExpanded());
    list->show();
    list->show();  // shown every frame by the objective popup: stays open
    EXPECT_TRUE(list->isExpanded());
    list->hide();
    EXPECT_FALSE(list->isExpanded());

    ui.press(list->gameObject());
    step();
    EXPECT_TRUE(list->isExpanded()) << "a click opens it";
    // Picking an entry does two things at once: it sets the value and closes the list.
    list->selectOption(1);
    EXPECT_FALSE(list->isExpanded());
    EXPECT_EQ(list->value(), 1);

    list->show();
    list->gameObject().setActive(false);
    EXPECT_FALSE(list->isExpanded()) << "deactivating closes it";
    list->show();
    EXPECT_FALSE(list->isExpanded()) << "an inactive dropdown does not open";
}

// ---------------------------------------------------------------- text

TEST_F(Widgets, PlainTextDropsOnlyRichTextTags) {
    auto& t = world.createObject("Label").addComponent<Text>();
    // Tag names match in either case, as <B> shows. An unknown tag, an unfinished one, or one with
    // attributes it does not take stays visible. An opening color tag without a value stays too,
    // though its closing tag is dropped.
    const struct {
        const char* text;
        const char* plain;
    } cases[] = {
        {"<b>Level 3</b>", "Level 3"},
        {"<color=#ff0000ff>Fail</color> in <size=40>10</size> s", "Fail in 10 s"},
        {"<i>Tap</i> <B>to</B> start", "Tap to start"},
        {"<material=2>x</material><quad material=1 size=20 x=0.1 y=0.1 width=0.5 height=0.5>", "x"},
        {"a < b and c > d", "a < b and c > d"},
        {"<x>not a tag</x>", "<x>not a tag</x>"},
        {"<color>no value</color>", "<color>no value"},
        {"<b class=\"x\">", "<b class=\"x\">"},
        {"unclosed <b", "unclosed <b"},
    };
    for (const auto& k : cases) {
        t.setText(k.text);
        EXPECT_EQ(t.plainText(), k.plain) << k.text;
        EXPECT_EQ(t.text(), k.text) << "the markup stays in the text";
    }
    // With rich text off the same markup counts as ordinary characters.
    t.richText = false;
    t.setText("<b>bold</b>");
    EXPECT_EQ(t.plainText(), "<b>bold</b>");
}

TEST_F(Widgets, TextAppendsCharacterByCharacter) {
    auto& t = world.createObject("Dialogue").addComponent<Text>();
    const std::string sentence = "Hello <b>there</b>";
    // Tags arrive in pieces, "<" first and then "b", so they can be recognized only in the joined
    // text and not in each appended part.
    for (char ch : sentence) t.appendText(std::string(1, ch));
    EXPECT_EQ(t.text(), sentence);
    EXPECT_EQ(t.plainText(), "Hello there");
}

}  // namespace
