#pragma once
// SettingsScreen: the player's settings over whatever screen is showing (the menu, a paused level): sound volume
// and mute, fullscreen and window size, the frame-time box. Each change is kept in the settings store at once
// (platform/store/player_preferences.h); the window reads the store and follows. The panel is built in code on
// its own canvas above every other one, so any scene can offer it.
#include "platform/core/component.h"
#include "platform/math/types.h"
#include "platform/store/player_preferences.h"
#include "platform/ui/graphic.h"

namespace mg {

class SettingsScreen : public Component {
public:
    static void reflect(ClassBuilder<SettingsScreen>& c);

    void Open();
    void Close();
    void VolumeDown();  // a step of 10 %
    void VolumeUp();
    void ToggleMute();
    void ToggleFullscreen();
    void NextWindowSize();
    void ToggleFrameTime();

    bool isOpen() const;
    // The labels as shown, top to bottom (tests and the play log read them).
    std::vector<std::string> rowTexts() const;

    void onCreated() override;

private:
    void build();
    void change(const std::function<void(PlayerPreferences&)>& edit);
    void refresh();

    ObjectRef panel_;
    std::vector<Ref<Text>> labels_;
    Ref<Text> notice_;
};

// The world's settings screen, made (on an object named "SettingsScreen") when first asked for.
SettingsScreen& settingsScreenOf(World& world);
// Gives `parent` (a UI object) a "Settings" button that opens the settings screen, centred at `position` of the
// parent's rectangle; nothing when it has one already.
void addSettingsButton(GameObject& parent, Vec2 position, Vec2 size);

}  // namespace mg
