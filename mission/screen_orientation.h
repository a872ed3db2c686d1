#pragma once
// The phone's screen orientation as the game asks for it. The engine has no display of its own to turn, so the
// requested orientation is only kept here for the window and the tests to read.
namespace mg {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

struct Screen {
    static inline ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};

}  // namespace mg
