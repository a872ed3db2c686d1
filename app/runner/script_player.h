#pragma once
// Plays a play-through script into a session, step by step, as a player would.
#include "app/runner/game_session.h"
#include "app/runner/play_script.h"

#include <string>

namespace mg {

struct ScriptOutcome {
    bool ok = true;
    std::string failure;  // "file:line: what was expected and what is there"
};

class ScriptPlayer {
public:
    explicit ScriptPlayer(GameSession& session) : session_(session) {}
    ScriptOutcome play(const PlayScript& script);

    // Whether an expectation holds now; `actual` tells what is there instead.
    bool holds(const ScriptExpect& e, std::string& actual) const;

private:
    void frames(long long n);
    GameSession& session_;
};

// Any object, active or not, by its full path "Root/Child/Name".
GameObject* findByPath(const World& world, std::string_view path);

}  // namespace mg
