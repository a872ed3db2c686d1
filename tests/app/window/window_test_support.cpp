/*
 * Supports tests that open a real window, by giving them a virtual X display, a scratch game
 * session and a way to read back rendered pixels. A fixture builds a blank scene in a temporary
 * directory, and its helpers add canvases, UI objects, cameras and meshes to that session's world.
 * A run of the window writes a screenshot, which is loaded into a picture and sampled in UI
 * coordinates, where y grows upwards. Input reaches the window as synthetic SDL events, which can
 * be timed by scheduling an action for a given frame. The display must be ready before SDL starts
 * its video, because it is chosen through environment variables.
 */
#include "window_test_support.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <random>

namespace mg::test {
namespace {

std::string findXvfb() {
    for (const char* candidate : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
        if (::access(candidate, X_OK) == 0) return candidate;
    return {};
}

// One Xvfb for the program; -displayfd makes the server pick a free display and tell us its number when ready.
class Xvfb {
public:
    Xvfb() {
        const std::string binary = findXvfb();
        // Each early return leaves ready_ false, so a missing binary or a failed start shows up as
        // ready() returning false.
        if (binary.empty()) return;
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            // The server's output is discarded to keep it out of the test log; the display number
            // comes through the pipe instead.
            const int devnull = ::open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                ::dup2(devnull, 1);
                ::dup2(devnull, 2);
            }
            // The pipe's write end stays open across exec, so its descriptor number can be passed
            // to the server as text.
            const std::string fd = std::to_string(fds[1]);
            ::execl(binary.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "2560x1440x24", "-nolisten", "tcp",
                    "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // Blocks until the server writes its number and a newline, or until end of file if it
        // exits first. End of file can only arrive because the parent has closed its own copy of
        // the write end. A failed fork ends here too, with no digits read.
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) return;
        const std::string display = ":" + number;
        ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ready_ = true;
    }
    ~Xvfb() {
        // The guard matters: after a failed fork pid_ is -1, and kill with -1 would signal every
        // process the user may signal. Waiting afterwards reaps the child so that no zombie
        // remains.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool ready() const { return ready_; }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};


}  // namespace

bool ensureDisplay() {
    // Constructed on the first call and kept until program exit, so later calls share one server.
    // A failed start is remembered as well and not retried.
    static Xvfb server;
    return server.ready();
}

std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")"; }

Rgb rgbOf(Color c) {
    // Clamps before scaling and rounds to nearest, so 0.5 becomes 127.5 and then 128, while 1.7
    // becomes 255.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

std::optional<Picture> Picture::load(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return std::nullopt;
    // RGBA32 fixes the byte order in memory as R, G, B, A on any endianness, which the indexing
    // below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    Picture p;
    p.width_ = rgba->w;
    p.height_ = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond four bytes per pixel.
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) p.pixels_.push_back({row[x * 4], row[x * 4 + 1], row[x * 4 + 2]});
    }
    SDL_FreeSurface(rgba);
    return p;
}

Rgb Picture::at(float uiX, float uiY) const {
    const int x = std::clamp(static_cast<int>(uiX), 0, width_ - 1);
    // Image rows run downwards and UI y upwards, hence the flip: in a picture 360 high, uiY 0
    // reads row 359 and uiY 359 reads row 0. Points outside are clamped to the nearest edge pixel.
    const int y = std::clamp(height_ - 1 - static_cast<int>(uiY), 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void WindowTest::SetUp() {
    scratch = std::make_unique<test_support::ScratchDirectory>("window-test");
    dir = scratch->path();
    std::filesystem::create_directories(dir / "content" / "scenes");
    std::ofstream(dir / "content" / "scenes" / "Blank.json") << R"({"scene": "Blank", "objects": []})";
    SessionOptions o;
    o.contentDir = dir / "content";
    o.dataDir = dir / "data";
    o.firstScene = "Blank";
    std::string error;
    session = GameSession::create(o, error);
    // On failure this returns from SetUp at once, leaving the options below unset.
    ASSERT_TRUE(session) << error;
    options.width = 640;
    options.height = 360;
    options.paced = false;
    options.vsync = false;
}

void WindowTest::TearDown() {
    // The session goes first because its content and data paths lie inside the scratch directory.
    session.reset();
    scratch.reset();
}

GameObject& WindowTest::canvas(const std::string& name) {
    GameObject& o = world().createObject(name);
    // The tests place their UI in the window's pixels.
    o.addComponent<Canvas>().uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    return o;
}

GameObject& WindowTest::uiObject(GameObject& parent, const std::string& name, Vec2 min, Vec2 size) {
    GameObject& o = world().createObject(name, &parent);
    UiRect& r = o.addComponent<UiRect>();
    // With anchors and pivot all at zero, the anchored position is the offset of the rectangle's
    // lower left corner from the parent's, so min and size can be given directly in pixels.
    r.setAnchors(Vec2(0), Vec2(0));
    r.setPivot(Vec2(0));
    r.setSizeDelta(size);
    r.setAnchoredPosition(min);
    return o;
}

Image& WindowTest::image(GameObject& parent, const std::string& name, Vec2 min, Vec2 size, Color colour) {
    Image& i = uiObject(parent, name, min, size).addComponent<Image>();
    i.color = colour;
    return i;
}

Button& WindowTest::button(GameObject& parent, const std::string& name, Vec2 min, Vec2 size, Color colour) {
    Image& i = image(parent, name, min, size, colour);
    return i.gameObject().addComponent<Button>();
}

Camera& WindowTest::camera(Vec3 position, Vec3 eulerDegrees) {
    GameObject& o = world().createObject("Camera");
    o.setPosition(position);
    o.setEulerAngles(eulerDegrees);
    return o.addComponent<Camera>();
}

MeshRenderer& WindowTest::mesh(const std::string& name, const std::string& primitive, Vec3 position, Color colour) {
    GameObject& o = world().createObject(name);
    o.setPosition(position);
    MeshRenderer& r = o.addComponent<MeshRenderer>();
    r.mesh = primitive;
    // The material's name derives from the object's, so meshes need distinct names to keep
    // separate colours.
    materialsOf(world()).define(name + "Material", colour);
    r.setMaterial(MaterialRef(name + "Material"));
    return r;
}

std::optional<Picture> shootWindow(GameSession& session, WindowOptions options, const std::filesystem::path& dir,
                                   long long frames, const PlayScript* script, std::string keepAs) {
    // The options are a by-value copy, so these changes don't reach the caller.
    options.screenshotFile = dir / "shot.png";
    options.screenshotFrames = frames;
    if (runWindow(session, script, options) != 0) return std::nullopt;
    if (const char* keep = std::getenv("MG_WINDOW_TEST_SHOTS"); keep && *keep) {
        if (keepAs.empty()) {
            // The default name needs a running test; callers outside one must pass keepAs.
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            keepAs = std::string(info->test_suite_name()) + "." + info->name() + ".png";
            // Parameterised test names contain slashes, which would otherwise be taken as
            // subdirectories.
            for (char& c : keepAs)
                if (c == '/') c = '_';
        }
        // Errors are collected and ignored, so failing to keep a copy doesn't fail the test.
        std::error_code ec;
        std::filesystem::create_directories(keep, ec);
        std::filesystem::copy_file(options.screenshotFile, std::filesystem::path(keep) / keepAs,
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    return Picture::load(options.screenshotFile);
}

std::optional<Picture> WindowTest::shoot(long long frames, const PlayScript* script) {
    return shootWindow(*session, options, dir, frames, script);
}

int WindowTest::play(long long frames, const PlayScript* script) {
    // Unlike shootWindow, this writes to the fixture's own options, so the values persist after
    // the call.
    options.screenshotFile = dir / "shot.png";
    options.screenshotFrames = frames;
    return runWindow(*session, script, options);
}

void WindowTest::atFrame(std::int64_t frame, std::function<void()> action) {
    session->onFrame([this, frame, action = std::move(action)] {
        // The callback stays registered, and the equality test limits the action to the requested
        // frame number.
        if (session->world().frameCount() == frame) action();
    });
}

void pushMouseEvent(Uint32 type, Vec2 ui, int windowHeight) {
    SDL_Event e{};
    e.type = type;
    // SDL measures y from the top: UI y 100 in a window 360 high becomes 260.
    const int x = static_cast<int>(ui.x), y = windowHeight - static_cast<int>(ui.y);
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        // Every type other than motion is treated as a left button event, with anything but a
        // press counting as a release.
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void WindowTest::pushMouse(Uint32 type, Vec2 ui) { pushMouseEvent(type, ui, options.height); }

void WindowTest::pushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    // The scancode is looked up from the current keyboard layout, so code that reads either field
    // sees the same key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}

}  // namespace mg::test
