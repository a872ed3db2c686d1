/*
 * Builds a chain of three objects, A, B and C, and lets two of them hand over within one frame.
 * After one step only C is left and it is active, and asking that last link to move on removes
 * nothing.
 */
#include "app/runner/register_game_types.h"
#include "frontend/levelmanager.h"
#include "mission/game_manager.h"
#include "mission/hud_popup_manager.h"
#include "mission/level_manager.h"
#include "mission/objective_complete.h"
#include "platform/all/platform_types.h"

#include <gtest/gtest.h>

using namespace mg;

namespace {

TEST(ObjectiveCompleteChain, TwoLinksSteppingOnInOneFrameHandOverInTurn) {
    World world;
    auto& chain = world.createObject("Chain");
    std::vector<ObjectiveComplete*> links;
    for (const char* name : {"A", "B", "C"}) {
        auto& o = world.createObject(name, &chain);
        o.setActive(std::string(name) == "A");
        links.push_back(&o.addComponent<ObjectiveComplete>());
    }
    chain.child(1)->setActive(true);  // B is already in play beside A
    links[0]->ActivateNext();
    links[1]->ActivateNext();
    world.step(1.0f / 60);
    ASSERT_EQ(chain.childCount(), 1u);
    EXPECT_EQ(chain.child(0)->name(), "C");
    EXPECT_TRUE(chain.child(0)->activeSelf());
    // A and B are gone after the step, so the stored pointers are dropped and C is reached through
    // the chain.
    links.clear();
    chain.child(0)->getComponent<ObjectiveComplete>()->ActivateNext();
    world.step(1.0f / 60);
    EXPECT_EQ(chain.childCount(), 1u) << "the last link stays";
}

}  // namespace
