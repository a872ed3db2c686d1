/*
 * Holds the quit request as a flag in a world system that is added on the first request, so each
 * world has its own and one without the system reads as not asked to quit.
 */
#include "platform/core/app_quit.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace mg {
namespace {

class QuitRequest : public WorldSystem {
public:
    bool requested = false;
};

}  // namespace

void requestQuit(World& world) {
    QuitRequest* quit = world.system<QuitRequest>();
    if (!quit) quit = &world.addSystem<QuitRequest>();
    // Repeated requests log only once until the flag is cleared.
    if (!quit->requested) world.log().info("application: quit requested");
    quit->requested = true;
}

bool quitRequested(const World& world) {
    const QuitRequest* quit = world.system<QuitRequest>();
    return quit && quit->requested;
}

void clearQuitRequest(World& world) {
    if (QuitRequest* quit = world.system<QuitRequest>()) quit->requested = false;
}

}  // namespace mg
