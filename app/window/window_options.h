#pragma once
// How the desktop player runs: window size, fullscreen, and the screenshot mode that plays a number of frames,
// writes a PNG of the last one and exits.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace mg {

struct WindowOptions {
    std::filesystem::path screenshotFile;  // empty: play until the window is closed
    long long screenshotFrames = 1;        // frames played after the script, the last of them is written
    int width = 1280;                      // landscape 16:9 by default
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool openGlEs = false;  // draw through OpenGL ES 3.0, as a phone does, instead of desktop OpenGL
    bool paced = true;  // hold the game's frame rate; off plays as fast as it draws
    long long maxFrames = -1;  // 0 or more: the play ends after this many frames (after the script, if any)
    bool testKeys = false;     // 0 and 1 reach the game (give up, win); a player's window keeps them away
    bool frameTime = false;    // the frame-time box in the top-right corner (F3 toggles it)
    std::string title = "Mission Life";  // the game's name, as its menu shows it
    // Called after each frame is drawn, with the world's frame number (tests and measurements).
    std::function<void(std::int64_t)> onDrawn;
};

// Fills what the environment sets and `options` leaves open: MG_SCREENSHOT (file), MG_SCREENSHOT_FRAMES (N > 0).
// A screenshot run is not paced. False with `error` set for a value that is not usable (options untouched).
bool applyWindowEnvironment(WindowOptions& options, std::string& error);

}  // namespace mg
