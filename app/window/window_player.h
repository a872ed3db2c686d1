#pragma once
// The desktop player: plays a GameSession in a window. Every stepped frame is drawn (through
// GameSession::onFrame, so a play-through script draws as it plays), the window's input goes to the session
// through GameSession::give (so the play lands in the session's input log; the test keys 0 and 1 only with
// `testKeys`), the sources' sounds play at the kept volume, and F1 (inspector), F2 (collider outlines), F3 (frame
// time) and F11 (fullscreen) are the window's own keys. The window follows the player's preferences in the settings
// store as they change (the settings screen writes them) and remembers F3 and F11 there.
//
// With a screenshot file it plays the script (if any), then `screenshotFrames` frames, writes the last frame
// as a PNG and returns; otherwise it plays until the window is closed, or `maxFrames` frames after the script.
#include "app/runner/game_session.h"
#include "app/runner/play_script.h"
#include "app/window/window_options.h"

namespace mg {

// 0 when the play ended normally, 1 when the script failed (its failure is printed), 2 when the window could
// not be opened or the screenshot not written. MG_SCREENSHOT and MG_SCREENSHOT_FRAMES fill what `options`
// leaves open (see applyWindowEnvironment).
int runWindow(GameSession& session, const PlayScript* script, const WindowOptions& options = {});

}  // namespace mg
