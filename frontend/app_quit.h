#pragma once
// Quitting the application. The game only asks; the runner or the window reads the request after the frame and
// ends the run (on the phone this is the activity finishing).
namespace mg {

void requestQuit();
bool quitRequested();
// Forgets the request (a new run of the runner, tests).
void clearQuitRequest();

}  // namespace mg
