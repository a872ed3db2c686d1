#pragma once
// Plays a play-through script into a session, step by step, as a player would.
#include "app/runner/game_session.h"
#include "app/runner/play_script.h"

#include <string>

namespace mg {

struct ScriptOutcome {
    bool ok = true;
    std::string failure;  // "file:line: what was expected and what is there"
    // The exit status of a failed play: 1 an expectation failed, 2 the script names what is not there (an object,
    // a component, an operation).
    int status = 0;
};

class ScriptPlayer {
public:
    explicit ScriptPlayer(GameSession& session) : session_(session) {}
    ScriptOutcome play(const PlayScript& script);

    // Whether an expectation holds now; `actual` tells what is there instead, and `missing` is set when the
    // expectation names an object or a component that is not there.
    bool holds(const ScriptExpect& e, std::string& actual, bool& missing) const;
    bool holds(const ScriptExpect& e, std::string& actual) const {
        bool missing = false;
        return holds(e, actual, missing);
    }

private:
    void frames(long long n);
    // Walks the player on foot to `target` with the movement stick; "" when it arrived, else why not.
    std::string walkTo(GameObject& target, double limitSeconds);
    GameSession& session_;
    mutable std::size_t soundsMatched_ = 0;  // sounds before this one were matched by an earlier expectation
};

// The player on foot that a script walks: the active object tagged "Player" with a PlayerMovement.
GameObject* walkingPlayer(const World& world);

// Any object, active or not, by its full path "Root/Child/Name".
GameObject* findByPath(const World& world, std::string_view path);

}  // namespace mg
