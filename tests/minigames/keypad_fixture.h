#pragma once
// A keypad in the test level: a trigger volume in front of it shows the panel, whose twelve keys ("Zero_key" ...
// "Nine_key", "Star_key", "Hash_key") and four-position display stand on their own canvas. The digit glyphs are
// the sprites "d0" ... "d9", the blank glyph "blank"; the alarm is the clip "alarm".
#include "panel_fixture.h"
#include "minigames/digitaldisplay.h"

#include <string>
#include <vector>

namespace mg::panel_test {

inline const Vec3 kKeypadSpot{6, 1, 0};

inline const std::vector<std::string>& keyNames() {
    static const std::vector<std::string> names = {"Zero", "One", "Two", "Three", "Four", "Five", "Six",
                                                   "Seven", "Eight", "Nine", "Star", "Hash"};
    return names;
}

class KeypadLevel : public PanelLevel {
protected:
    // The panel "KeypadCanvas/<panel>" with its keys and display; `keyType` is the key class.
    Json keypadPanel(const std::string& panel, bool active, const std::string& keyType = "pushButtonValue") {
        std::vector<Json> children;
        for (const std::string& key : keyNames()) {
            Json o = buttonObject(panel + "." + key, key + "_key");
            o["components"].push_back(Json{{"type", keyType}});
            children.push_back(o);
        }
        Json digits = Json::array();
        for (int d = 0; d < 10; ++d) {
            std::string name = "d";  // appended: g++ 12 at -O3 reports a false -Wrestrict for "d" + std::to_string(d)
            name += std::to_string(d);
            digits.push_back(name);
        }
        digits.push_back("blank");
        Json characters = Json::array();
        for (int k = 0; k < 4; ++k) {
            Json position = plainObject(panel + ".pos" + std::to_string(k), "Pos" + std::to_string(k));
            position["components"] = {{{"type", "Image"}}};
            children.push_back(position);
            characters.push_back({{"ref", panel + ".pos" + std::to_string(k)}});
        }
        Json alarm = plainObject(panel + ".alarm", "Alarm");
        alarm["components"] = {{{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}, {"clip", {{"name", "alarm"}, {"length", 3}}}}}}};
        children.push_back(alarm);
        Json o = plainObject(panel, panel, active);
        o["components"] = {{{"type", "digitaldisplay"},
                            {"fields", {{"digits", digits}, {"characters", characters}, {"gm", {{"ref", "gmObj"}}},
                                        {"alarm", {{"ref", panel + ".alarm"}}}}}}};
        o["children"] = children;
        return o;
    }
    void addKeypad() {
        addCanvas("kp.canvas", "KeypadCanvas", {keypadPanel("Dialpad", false)});
        addToLevel(triggerObject("kp.front", "KeypadFront", kKeypadSpot, "diallockactivator", {{"dialpad", {{"ref", "Dialpad"}}}}));
    }
    void atTheKeypad() {
        loadAndStart();
        walkTo(kKeypadSpot);
        step();
    }

    // ---- what the player does and sees ----
    void press(const std::string& key, const std::string& panel = "Dialpad") {
        ASSERT_TRUE(tap("KeypadCanvas/" + panel + "/" + key + "_key")) << key;
    }
    void pressAll(const std::vector<std::string>& keys) {
        for (const std::string& k : keys) press(k);
    }
    std::vector<std::string> display(const std::string& panel = "Dialpad") {
        std::vector<std::string> out;
        for (int k = 0; k < 4; ++k) out.push_back(at("KeypadCanvas/" + panel + "/Pos" + std::to_string(k)).getComponent<Image>()->sprite);
        return out;
    }
    digitaldisplay& displayOf(const std::string& panel = "Dialpad") { return *at("KeypadCanvas/" + panel).getComponent<digitaldisplay>(); }
};

}  // namespace mg::panel_test
