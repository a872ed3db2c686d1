#pragma once
// Quitting the application. The game only asks; the runner or the window reads the request of its world after
// the frame and ends the run (on the phone this is the activity finishing).
namespace mg {

class World;

void requestQuit(World& world);
bool quitRequested(const World& world);
// Forgets the request (a new run of the same world).
void clearQuitRequest(World& world);

}  // namespace mg
