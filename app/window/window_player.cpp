/*
 * Plays a game session in a desktop window: opens the window, renderer and sound, runs an optional
 * script, then steps frames until a screenshot, a frame limit or a quit request ends the play. The
 * session calls FrameDriver::afterFrame() after its frames, and that call does the rest:
 * preferences, sound, cursor, drawing, pacing and events. Input and size changes travel the other
 * way, handed to the session with give(). The driver keeps the last applied preferences and cursor
 * state, so it acts on differences instead of repeating calls every frame.
 */
#include "app/window/window_player.h"

#include "platform/core/app_quit.h"

#include "app/runner/script_player.h"
#include "app/window/frame_clock.h"
#include "app/window/frame_renderer.h"
#include "app/window/game_window.h"
#include "app/window/input_translator.h"
#include "app/window/sound_player.h"
#include "platform/audio/audio_system.h"
#include "platform/core/screen.h"
#include "platform/scene/scene_providers.h"
#include "platform/store/player_preferences.h"
#include "platform/ui/ui_system.h"

#include <functional>
#include <iostream>
#include <optional>

namespace mg {
namespace {

// What runs after every frame the session steps: sound, drawing, the screenshot, pacing and the window's events.
class FrameDriver {
public:
    FrameDriver(GameSession& session, GameWindow& window, FrameRenderer& renderer, SoundPlayer& sound, const WindowOptions& options)
        : session_(session), window_(window), renderer_(renderer), sound_(sound), options_(options), clock_(session.options().fps) {
        resized();
        translator_.setTestKeys(options.testKeys);
        renderer_.overlay().showFrameTime(options.frameTime);
        // Recorded without touching the window or the frame-time box, so what the options asked
        // for holds until a preference differs from this snapshot.
        applied_ = loadPreferences(session_.world());
        sound_.setVolume(applied_.volume);
        sound_.setMuted(applied_.muted);
        clock_.frameStarted();
    }

    void afterFrame() {
        if (quit_) return;  // a script still playing after the window was closed runs on without drawing
        World& world = session_.world();
        followPreferences();
        sound_.update(world.system<AudioSystem>());
        honourCursor(screenOf(world));
        // Read after followPreferences(), which may just have resized the window.
        const Vec2 drawable = window_.drawableSize();
        renderer_.draw(world, drawable, clock_);
        // The picture is taken between drawing and swapping, as the back buffer's content is
        // undefined after a swap. The flag is set before writing, so a failed write is not tried
        // again on the next frame.
        if (screenshotFrame_ && world.frameCount() >= *screenshotFrame_ && !screenshotTaken_) {
            screenshotTaken_ = true;
            if (!writeScreenshot(options_.screenshotFile.string(), drawable, screenshotError_)) screenshotFailed_ = true;
        }
        // Reported before the swap and the pacing wait, both of which can block.
        clock_.workDone();
        if (options_.onDrawn) options_.onDrawn(world.frameCount());
        window_.swap();
        if (options_.paced) clock_.waitForNextFrame();
        clock_.frameStarted();
        // Events are polled last, so input gathered here is handed over before the next step.
        pollEvents();
    }

    void setScriptPlaying(bool playing) { scriptPlaying_ = playing; }
    void screenshotAtFrame(std::int64_t frame) { screenshotFrame_ = frame; }
    bool screenshotTaken() const { return screenshotTaken_; }
    bool screenshotFailed() const { return screenshotFailed_; }
    const std::string& screenshotError() const { return screenshotError_; }
    // The window was closed, or the game asked to quit (the exit popup's yes, a held back key in the menu).
    bool quitRequested() const { return quit_ || mg::quitRequested(session_.world()); }

private:
    // The game's screen is the window's drawable area and its display's density.
    void resized() {
        const Vec2 drawable = window_.drawableSize();
        translator_.setSizes(window_.windowSize(), drawable);
        const ScreenSystem& screen = screenOf(session_.world());
        const Vec2 size(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
        // An area without pixels is not passed on, and an equal size sends no event, so calling
        // this repeatedly is harmless.
        if (drawable.x >= 1 && drawable.y >= 1 && size != drawable)
            session_.give(InputEvent{InputEvent::ScreenSize, 0, {}, drawable.x, drawable.y});
        float dpi = 0;
        const int display = SDL_GetWindowDisplayIndex(window_.sdl());
        // SDL gives a negative index or a nonzero result when it cannot tell; the screen then
        // keeps the density it has.
        if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0 && dpi != screen.dpi())
            session_.give(InputEvent{InputEvent::ScreenDpi, 0, {}, dpi});
    }

    // The settings screen writes the player's preferences to the store; the window follows each change.
    void followPreferences() {
        const PlayerPreferences p = loadPreferences(session_.world());
        // Fields are compared with the values last applied, not with the window itself, so a
        // window resized by hand keeps its size when just the volume changes.
        if (p == applied_) return;
        sound_.setVolume(p.volume);
        sound_.setMuted(p.muted);
        if (p.frameTime != applied_.frameTime) renderer_.overlay().showFrameTime(p.frameTime);
        if (p.fullscreen != applied_.fullscreen) window_.setFullscreen(p.fullscreen);
        if ((p.windowWidth != applied_.windowWidth || p.windowHeight != applied_.windowHeight) && !window_.fullscreen())
            window_.setSize(p.windowWidth, p.windowHeight);
        applied_ = p;
        // A new size or fullscreen state alters the drawable area, so the translator and the
        // game's screen are brought up to date at once.
        resized();
    }

    // F3 and F11 change the preferences too, so the next run starts as this one was left.
    void remember(const std::function<void(PlayerPreferences&)>& edit) {
        // The stored preferences are loaded afresh and one field edited, so the save keeps the
        // other settings.
        PlayerPreferences p = loadPreferences(session_.world());
        edit(p);
        if (!savePreferences(session_.world(), p)) session_.world().log().warning("window: the display settings could not be saved");
        // The window already shows this change; noting it as applied keeps followPreferences()
        // from applying it a second time.
        applied_ = p;
    }

    // A locked cursor is held in the window (relative mouse mode, which also hides it); a free one is shown or
    // hidden as the game asked.
    void honourCursor(const ScreenSystem& screen) {
        const bool locked = screen.cursorLocked(), visible = screen.cursorVisible();
        // cursorApplied_ is false at first, which forces one application even when the game's
        // wishes equal the initial values.
        if (cursorApplied_ && locked == appliedLocked_ && visible == appliedVisible_) return;
        // A refused lock is warned about once: the wish is recorded below all the same, so the
        // next frame returns early.
        if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0 && locked)
            session_.world().log().warning(std::string("window: the cursor cannot be locked: ") + SDL_GetError());
        SDL_ShowCursor(visible && !locked ? SDL_ENABLE : SDL_DISABLE);
        translator_.setCursorLocked(locked);
        cursorApplied_ = true;
        appliedLocked_ = locked;
        appliedVisible_ = visible;
    }

    void pollEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            TranslatedEvent t = translator_.translate(e);
            // While a script plays, it is the only player: the window's input would make the play differ.
            if (!scriptPlaying_)
                for (InputEvent& in : t.inputs) session_.give(std::move(in));
            // Commands are obeyed even during a script, so the window can still be closed or
            // resized.
            switch (t.command) {
                case WindowCommand::Quit: quit_ = true; break;
                case WindowCommand::ToggleInspector: renderer_.overlay().toggleInspector(); break;
                case WindowCommand::ToggleColliders: renderer_.showColliders = !renderer_.showColliders; break;
                case WindowCommand::ToggleFrameTime: {
                    const bool shown = !renderer_.overlay().frameTimeShown();
                    renderer_.overlay().showFrameTime(shown);
                    remember([shown](PlayerPreferences& p) { p.frameTime = shown; });
                    break;
                }
                case WindowCommand::ToggleFullscreen: {
                    window_.toggleFullscreen();
                    resized();
                    // The state is read back from the window after the toggle, so what gets saved
                    // is what the window reports.
                    const bool on = window_.fullscreen();
                    remember([on](PlayerPreferences& p) { p.fullscreen = on; });
                    break;
                }
                case WindowCommand::Resized: resized(); break;
                case WindowCommand::Scroll:
                    if (renderer_.overlay().inspectorOpen()) renderer_.overlay().scroll(t.scroll);
                    break;
                case WindowCommand::None: break;
            }
        }
    }

    // These references must outlive the driver. In runWindow() the driver is declared last and so
    // destroyed first.
    GameSession& session_;
    GameWindow& window_;
    FrameRenderer& renderer_;
    SoundPlayer& sound_;
    WindowOptions options_;
    FrameClock clock_;
    InputTranslator translator_;
    bool quit_ = false;
    bool scriptPlaying_ = false;
    PlayerPreferences applied_;
    bool cursorApplied_ = false, appliedLocked_ = false, appliedVisible_ = true;
    // Empty until runWindow() asks for a picture, so no frame played by the script can trigger it.
    std::optional<std::int64_t> screenshotFrame_;
    bool screenshotTaken_ = false;
    bool screenshotFailed_ = false;
    std::string screenshotError_;
};

}  // namespace

// Returns 0 for a completed play, 1 when the script failed and 2 when the setup or the screenshot
// failed; 2 wins if the script failed as well.
int runWindow(GameSession& session, const PlayScript* script, const WindowOptions& given) {
    WindowOptions options = given;
    std::string error;
    if (!applyWindowEnvironment(options, error)) {
        std::cerr << "mission-game: " << error << "\n";
        return 2;
    }
    // The window comes before the renderer, whose OpenGL calls need the context.
    auto window = GameWindow::open(options, options.title, error);
    if (!window) {
        std::cerr << "mission-game: " << error << "\n";
        return 2;
    }
    auto renderer = FrameRenderer::create(session.world().log(), error);
    if (!renderer) {
        std::cerr << "mission-game: cannot draw with " << window->description() << ": " << error << "\n";
        return 2;
    }
    session.world().log().info("window: " + window->description());
    SoundPlayer sound(session.scenes().contentDirectory() / "sounds", session.world().log());
    // A sound problem is reported but does not stop the play, unlike a missing window or renderer.
    if (!sound.problem().empty()) std::cerr << "mission-game: " << sound.problem() << "\n";
    // The session keeps its frame callbacks: once this player is gone the callback finds it gone and does nothing.
    auto driver = std::make_shared<FrameDriver>(session, *window, *renderer, sound, options);
    session.onFrame([weak = std::weak_ptr<FrameDriver>(driver)] {
        if (auto d = weak.lock()) d->afterFrame();
    });

    int status = 0;
    if (script) {
        driver->setScriptPlaying(true);
        const ScriptOutcome outcome = ScriptPlayer(session).play(*script);
        driver->setScriptPlaying(false);
        // A failed script does not end the run: the screenshot or the open play still follows, and
        // the status carries the failure to the end.
        if (!outcome.ok) {
            std::cerr << outcome.failure << "\n";
            status = 1;
        }
    }
    if (!options.screenshotFile.empty()) {
        // Counted from the end of the script: after 300 frames, asking for 5 sets the target to
        // 305. The lower bound of 1 ensures a frame is drawn even if the caller passed 0.
        driver->screenshotAtFrame(session.world().frameCount() + std::max<long long>(options.screenshotFrames, 1));
        while (!driver->screenshotTaken() && !driver->quitRequested()) session.stepFrame();
        if (driver->screenshotFailed()) {
            std::cerr << "mission-game: " << driver->screenshotError() << "\n";
            return 2;
        }
        // The loop also ends on a quit request, and then no picture exists.
        if (!driver->screenshotTaken()) {
            std::cerr << "mission-game: the window was closed before the screenshot\n";
            return 2;
        }
        return status;
    }
    // A limit of 60 after 300 frames stops at 360, a limit of 0 steps no frame and -1 means no
    // end. Screenshot runs have returned above, so maxFrames does not affect them.
    const std::int64_t last = options.maxFrames >= 0 ? session.world().frameCount() + options.maxFrames : -1;
    while (!driver->quitRequested() && (last < 0 || session.world().frameCount() < last)) session.stepFrame();
    return status;
}

}  // namespace mg
