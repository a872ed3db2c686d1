#pragma once
// Prints what a player would see, frame by frame: scenes loaded, screens and popups shown and hidden, texts as
// they change, sounds, the game's own log lines, and what was saved.
#include "app/runner/game_session.h"
#include "platform/store/stored_value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace mg {

class PlayObserver {
public:
    using Print = std::function<void(const std::string&)>;
    PlayObserver(GameSession& session, Print print);
    ~PlayObserver();
    PlayObserver(const PlayObserver&) = delete;
    PlayObserver& operator=(const PlayObserver&) = delete;

    // Looks at the world after a frame and prints what changed. Once the screen has settled it allocates only in
    // a frame that prints a line.
    void afterFrame();
    // Prints an input as it is applied, so that the log reads cause, then effect.
    void inputApplied(const InputEvent& event);
    static const std::vector<std::string>& savedKeys();

private:
    // What the observer last printed of one object path on screen, and what this frame's walk found there.
    struct OnScreen {
        bool shown = false;
        bool hasText = false;
        std::string text;
        std::uint64_t seenInWalk = 0;
        bool shownNow = false;
        bool hasTextNow = false;
        std::string textNow;
    };
    void line(const std::string& text);
    void look(GameObject& object);

    GameSession& session_;
    Print print_;
    int logSink_ = 0;
    std::string scene_;
    // Keyed by path, in path order: the order the lines of one frame are printed in.
    std::map<std::string, OnScreen, std::less<>> onScreen_;
    std::uint64_t walk_ = 0;
    std::string pathScratch_;
    std::string textScratch_;
    std::map<std::string, StoredValue> saved_;
    std::size_t soundsSeen_ = 0;
    std::size_t cursorChangesSeen_ = 0;
};

// A stored value as the runner prints it: 3, 0.5, "English".
std::string storedValueText(const StoredValue& value);

// True when `object` is active and no canvas above it (or on it) is disabled.
bool visibleOnScreen(GameObject& object);

}  // namespace mg
