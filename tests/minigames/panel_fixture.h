#pragma once
// The episode test level with a panel episode added to it (conversations, desks, scanners, keypads, doors, locks):
// the game's episode classes registered.
#include "minigames/register_minigames.h"
#include "tests/mission/episode_fixture.h"

namespace mg::panel_test {

using namespace mg::mission_test;

class PanelLevel : public EpisodeLevel {
protected:
    void SetUp() override {
        CheckpointLevel::SetUp();
    }
};

}  // namespace mg::panel_test
