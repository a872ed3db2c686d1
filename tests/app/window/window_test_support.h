#pragma once
// Window tests: an Xvfb display of the test program's own, a game session on a blank scene in a temporary
// folder, helpers that build small scenes and UIs in code, and PNG pixel reads.
#include "app/runner/game_session.h"
#include "app/window/window_player.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "tests/support/scratch_directory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace mg::test {

// Starts Xvfb once for this test program (on a display number it picks itself) and points DISPLAY at it.
// False when no Xvfb is installed.
bool ensureDisplay();

#define MG_REQUIRE_DISPLAY()                                              \
    do {                                                                  \
        if (!::mg::test::ensureDisplay()) GTEST_SKIP() << "no Xvfb here"; \
    } while (0)

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool near(Rgb o, int tolerance = 6) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
    int brightness() const { return r + g + b; }
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);
Rgb rgbOf(Color c);

// Whether the point lies in the axis-aligned box around a drawn item's four screen corners.
inline bool withinCorners(const std::array<Vec2, 4>& corners, Vec2 p) {
    const Vec2 lo = glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
    const Vec2 hi = glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
    return p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y;
}

// Queues a left-button mouse event at a UI position (origin bottom-left) of a window `windowHeight` pixels high.
void pushMouseEvent(Uint32 type, Vec2 ui, int windowHeight);

// A PNG read back; pixels addressed in UI coordinates (origin bottom-left), as the game places things.
class Picture {
public:
    static std::optional<Picture> load(const std::filesystem::path& file);
    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(float uiX, float uiY) const;
    // How many pixels of the UI rectangle [min, max) satisfy `test`.
    template <class F>
    int count(Vec2 min, Vec2 max, F test) const {
        int n = 0;
        for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
            for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x)
                if (test(at(static_cast<float>(x), static_cast<float>(y)))) ++n;
        return n;
    }

private:
    int width_ = 0, height_ = 0;
    std::vector<Rgb> pixels_;  // rows top first
};

// Plays `session` in a window with `options` (screenshot written into `dir`) for `frames` frames after `script`,
// and reads the last frame back; nullopt when the window failed. MG_WINDOW_TEST_SHOTS=<folder> keeps the picture
// there as `keepAs` (default: the running test's name).
std::optional<Picture> shootWindow(GameSession& session, WindowOptions options, const std::filesystem::path& dir,
                                   long long frames, const PlayScript* script = nullptr, std::string keepAs = "");

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    World& world() { return session->world(); }
    UiSystem& ui() { return *world().system<UiSystem>(); }

    // ---- scene helpers ----
    GameObject& canvas(const std::string& name = "Canvas");
    // A UI object whose rectangle sits at `min` (pixels from the screen's bottom-left corner) with `size`.
    GameObject& uiObject(GameObject& parent, const std::string& name, Vec2 min, Vec2 size);
    Image& image(GameObject& parent, const std::string& name, Vec2 min, Vec2 size, Color colour);
    Button& button(GameObject& parent, const std::string& name, Vec2 min, Vec2 size, Color colour = {1, 1, 1, 1});
    Camera& camera(Vec3 position, Vec3 eulerDegrees);
    MeshRenderer& mesh(const std::string& name, const std::string& primitive, Vec3 position, Color colour);

    // Plays in a window (small, unpaced) for `frames` frames after `script`, and reads the last frame back.
    std::optional<Picture> shoot(long long frames, const PlayScript* script = nullptr);
    int play(long long frames, const PlayScript* script = nullptr);

    // Runs `action` after the session's frame `frame` (SDL is up then: events pushed now arrive in the next frame).
    void atFrame(std::int64_t frame, std::function<void()> action);
    // A mouse event at a UI position of a window of the options' size.
    void pushMouse(Uint32 type, Vec2 uiPosition);
    void pushKey(Uint32 type, SDL_Keycode key);

    std::unique_ptr<test_support::ScratchDirectory> scratch;
    std::filesystem::path dir;
    std::unique_ptr<GameSession> session;
    WindowOptions options;
};

}  // namespace mg::test
