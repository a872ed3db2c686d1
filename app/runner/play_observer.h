#pragma once
// Prints what a player would see, frame by frame: scenes loaded, screens and popups shown and hidden, texts as
// they change, sounds, the game's own log lines, and what was saved.
#include "app/runner/game_session.h"
#include "platform/store/stored_value.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace mg {

class PlayObserver {
public:
    using Print = std::function<void(const std::string&)>;
    PlayObserver(GameSession& session, Print print);
    ~PlayObserver();
    PlayObserver(const PlayObserver&) = delete;
    PlayObserver& operator=(const PlayObserver&) = delete;

    // Looks at the world after a frame and prints what changed.
    void afterFrame();
    // Prints an input as it is applied, so that the log reads cause, then effect.
    void inputApplied(const InputEvent& event);
    static const std::vector<std::string>& savedKeys();

private:
    void line(const std::string& text);

    GameSession& session_;
    Print print_;
    int logSink_ = 0;
    std::string scene_;
    std::set<std::string> shown_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, std::string> saved_;
    std::size_t soundsSeen_ = 0;
    std::size_t cursorChangesSeen_ = 0;
};

// A stored value as the runner prints it: 3, 0.5, "English".
std::string storedValueText(const StoredValue& value);

// True when `object` is active and no canvas above it (or on it) is disabled.
bool visibleOnScreen(GameObject& object);

}  // namespace mg
