/*
 * Builds the settings panel in code and ties its buttons to the stored preferences. onCreated
 * builds the panel once and leaves it hidden; Open shows it with fresh labels and Close hides it.
 * A press on a setting goes through change(), which loads the preferences, edits and saves them,
 * then has refresh() rewrite the row labels from the store, so the screen keeps no copy of the
 * settings. Other screens offer it through addSettingsButton, whose button finds or creates the
 * world's SettingsScreen when pressed.
 */
#include "mission/settings_screen.h"

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/sprite_styles.h"
#include "platform/ui/ui_rect.h"

#include <fmt/format.h>

#include <cmath>

namespace mg {
namespace {

constexpr Color kDim{0, 0, 0, 0.55f};
constexpr int kCanvasOrder = 1000;

// Both anchors are the same point, so `size` is the object's full size and `position` its offset
// from that point, by default the parent's centre.
GameObject& uiChild(World& world, GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Vec2 anchor = {0.5f, 0.5f}) {
    GameObject& o = world.createObject(name, &parent);
    UiRect& r = o.addComponent<UiRect>();
    r.setAnchors(anchor, anchor);
    r.setSizeDelta(size);
    r.setAnchoredPosition(position);
    return o;
}

Text& label(World& world, GameObject& parent, const std::string& text, Vec2 position, Vec2 size, int fontSize) {
    Text& t = uiChild(world, parent, "Label", position, size).addComponent<Text>();
    t.setText(text);
    t.fontSize = fontSize;
    t.alignment = TextAnchor::MiddleCenter;
    t.color = kInk;
    // The text can lie over a button; taking no raycasts, it lets the press reach what is beneath
    // it.
    t.raycastTarget = false;
    return t;
}

Button& labelledButton(World& world, GameObject& parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size) {
    GameObject& o = uiChild(world, parent, name, position, size);
    o.addComponent<Image>().sprite = "button";
    // Keeps the text inside the button's edge: a 260 by 96 button gets a 240 by 86 label.
    label(world, o, text, {0, 0}, size - Vec2(20, 10), 40);
    return o.addComponent<Button>();
}

}  // namespace

void SettingsScreen::reflect(ClassBuilder<SettingsScreen>& c) {
    c.op("Open", &SettingsScreen::Open)
        .op("Close", &SettingsScreen::Close)
        .op("VolumeDown", &SettingsScreen::VolumeDown)
        .op("VolumeUp", &SettingsScreen::VolumeUp)
        .op("ToggleMute", &SettingsScreen::ToggleMute)
        .op("ToggleFullscreen", &SettingsScreen::ToggleFullscreen)
        .op("NextWindowSize", &SettingsScreen::NextWindowSize)
        .op("ToggleFrameTime", &SettingsScreen::ToggleFrameTime);
}

void SettingsScreen::onCreated() { build(); }

void SettingsScreen::build() {
    World& w = world();
    GameObject& canvasObject = w.createObject("SettingsCanvas", &gameObject());
    Canvas& canvas = canvasObject.addComponent<Canvas>();
    canvas.sortingOrder = kCanvasOrder;
    canvas.matchWidthOrHeight = 0.5f;
    canvasObject.addComponent<UiRect>();

    // A dimmed cover over the whole screen keeps the screen beneath from taking the clicks meant for the panel.
    GameObject& cover = w.createObject("Settings", &canvasObject);
    UiRect& coverRect = cover.addComponent<UiRect>();
    // Anchors at opposite corners with no size delta make the cover follow the canvas at any
    // window size.
    coverRect.setAnchors({0, 0}, {1, 1});
    coverRect.setSizeDelta({0, 0});
    cover.addComponent<Image>().color = kDim;
    // The reference holds the cover, not the "Panel" object inside it, so closing also removes the
    // cover that takes the clicks.
    panel_ = cover;

    GameObject& panel = uiChild(w, cover, "Panel", {0, 0}, {1100, 900});
    panel.addComponent<Image>().sprite = "popup_panel";
    label(w, panel, "Settings", {0, 370}, {800, 110}, 64);

    struct Row {
        const char* name;
        void (SettingsScreen::*press)();
        const char* less;  // a second button on the left, or null
        void (SettingsScreen::*lessPress)();
    };
    const Row rows[] = {{"Volume", &SettingsScreen::VolumeUp, "-", &SettingsScreen::VolumeDown},
                        {"Mute", &SettingsScreen::ToggleMute, nullptr, nullptr},
                        {"Fullscreen", &SettingsScreen::ToggleFullscreen, nullptr, nullptr},
                        {"WindowSize", &SettingsScreen::NextWindowSize, nullptr, nullptr},
                        {"FrameTime", &SettingsScreen::ToggleFrameTime, nullptr, nullptr}};
    // Five rows, 115 apart, run from 250 down to -210. A sixth would land at -325, on top of the
    // Back button at -330.
    float y = 250;
    for (const Row& row : rows) {
        // The order of `rows` has to match that of `texts` in refresh(), which fills these labels
        // by index.
        labels_.push_back(label(w, panel, "", {-170, y}, {620, 96}, 44));
        Button& more = labelledButton(w, panel, row.name, row.less ? "+" : "Change", {370, y}, {row.less ? 130.0f : 260.0f, 96});
        // The member pointer is copied into the lambda because `rows` is gone once build()
        // returns.
        more.onClick.addListener(*this, [this, press = row.press] { (this->*press)(); });
        if (row.less) {
            Button& less = labelledButton(w, panel, std::string(row.name) + "Down", row.less, {220, y}, {130, 96});
            less.onClick.addListener(*this, [this, press = row.lessPress] { (this->*press)(); });
        }
        y -= 115;
    }
    notice_ = label(w, panel, "", {0, -415}, {1000, 50}, 30);
    Button& back = labelledButton(w, panel, "Back", "Back", {0, -330}, {360, 100});
    back.onClick.addListener(*this, [this] { Close(); });
    cover.setActive(false);
    refresh();
}

bool SettingsScreen::isOpen() const {
    // Looks at the cover's own switch; a cover that is gone counts as closed.
    const GameObject* p = panel_.get();
    return p && p->activeSelf();
}

void SettingsScreen::Open() {
    if (GameObject* p = panel_.get()) p->setActive(true);
    refresh();
}

void SettingsScreen::Close() {
    if (GameObject* p = panel_.get()) p->setActive(false);
}

void SettingsScreen::VolumeDown() {
    // Rounding to whole tenths keeps repeated steps from gathering float error: 0.7 gives round(7
    // - 1) / 10 = 0.6. From 0 the result is -0.1, which the clamp turns into 0.
    change([](PlayerPreferences& p) { p.volume = std::max(0.0f, std::round(p.volume * 10 - 1) / 10); });
}

void SettingsScreen::VolumeUp() {
    // A volume between steps lands on a tenth: 0.25 gives round(3.5) / 10 = 0.4. From 1.0 the 1.1
    // is clamped back to 1.0.
    change([](PlayerPreferences& p) { p.volume = std::min(1.0f, std::round(p.volume * 10 + 1) / 10); });
}

void SettingsScreen::ToggleMute() {
    change([](PlayerPreferences& p) { p.muted = !p.muted; });
}

void SettingsScreen::ToggleFullscreen() {
    change([](PlayerPreferences& p) { p.fullscreen = !p.fullscreen; });
}

void SettingsScreen::NextWindowSize() {
    // The arguments are read before std::tie assigns, so width and height of the new size both
    // come from the old pair.
    change([](PlayerPreferences& p) { std::tie(p.windowWidth, p.windowHeight) = nextWindowSize(p.windowWidth, p.windowHeight); });
}

void SettingsScreen::ToggleFrameTime() {
    change([](PlayerPreferences& p) { p.frameTime = !p.frameTime; });
}

void SettingsScreen::change(const std::function<void(PlayerPreferences&)>& edit) {
    // Starts from the stored values each time, so editing one setting keeps what the others hold
    // now.
    PlayerPreferences p = loadPreferences(world());
    edit(p);
    const bool saved = savePreferences(world(), p);
    refresh();
    // The next change that saves clears the message again.
    if (Text* n = notice_.get()) n->setText(saved ? "" : "Could not save the settings; they hold until the game closes.");
}

void SettingsScreen::refresh() {
    const PlayerPreferences p = loadPreferences(world());
    // lround, because a plain cast would show one percent less when the float product falls just
    // below a whole number.
    const std::string texts[] = {fmt::format("Volume {}%", static_cast<int>(std::lround(p.volume * 100))),
                                 std::string("Sound ") + (p.muted ? "muted" : "on"),
                                 std::string("Fullscreen ") + (p.fullscreen ? "on" : "off"),
                                 "Window " + windowSizeLabel(p.windowWidth, p.windowHeight),
                                 std::string("Frame time ") + (p.frameTime ? "shown" : "hidden")};
    // Stops at the shorter of the two lists and skips labels that are gone.
    for (std::size_t i = 0; i < labels_.size() && i < std::size(texts); ++i)
        if (Text* t = labels_[i].get()) t->setText(texts[i]);
}

std::vector<std::string> SettingsScreen::rowTexts() const {
    std::vector<std::string> out;
    // Labels that are gone are left out, so the result can be shorter than the list of rows.
    for (const auto& l : labels_)
        if (const Text* t = l.get()) out.push_back(t->text());
    return out;
}

SettingsScreen& settingsScreenOf(World& world) {
    if (SettingsScreen* s = world.findObjectOfType<SettingsScreen>(true)) return *s;
    return world.createObject("SettingsScreen").addComponent<SettingsScreen>();
}

void addSettingsButton(GameObject& parent, Vec2 position, Vec2 size) {
    World& w = parent.world();
    // The name marks an existing button; a second call leaves it with its first position and size.
    for (GameObject* child : parent.children())
        if (child->name() == "SettingsButton") return;
    Button& b = labelledButton(w, parent, "SettingsButton", "Settings", position, size);
    // The screen is looked up at the press, so it need not exist before then. The lambda holds a
    // reference to the world, which must outlive the button.
    b.onClick.addListener(b, [&w] { settingsScreenOf(w).Open(); });
}

}  // namespace mg
