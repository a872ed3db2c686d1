// window_bench: the time to draw one frame of a busy scene in the window: 200 lit boxes seen by a camera, and a
// full HUD (panels, sprite buttons, filled bars, a slider, a stick, texts, one of them a running timer). Needs a
// display: run it under xvfb-run (software OpenGL there) or on a desktop. MG_BENCH_PNG=<file> writes one frame.
#include "app/runner/game_session.h"
#include "app/window/frame_renderer.h"
#include "app/window/game_window.h"
#include "bench/bench_main.h"
#include "platform/all/platform_types.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <cstdlib>

using namespace mg;

namespace {

// With both anchors and the pivot at zero, min is the offset of the rect's lower left corner from
// its parent's corner and size is its full extent. Y grows upwards: the top bar at y 650 with
// height 70 ends at 720.
GameObject& uiObject(World& w, GameObject& parent, const std::string& name, Vec2 min, Vec2 size) {
    GameObject& o = w.createObject(name, &parent);
    UiRect& r = o.addComponent<UiRect>();
    r.setAnchors(Vec2(0), Vec2(0));
    r.setPivot(Vec2(0));
    r.setSizeDelta(size);
    r.setAnchoredPosition(min);
    return o;
}

Text& text(World& w, GameObject& parent, const std::string& s, Vec2 min, Vec2 size, int fontSize) {
    Text& t = uiObject(w, parent, "Text", min, size).addComponent<Text>();
    t.setText(s);
    t.fontSize = fontSize;
    t.alignment = TextAnchor::MiddleCenter;
    return t;
}

// Has to run before timerText and before the HUD is switched off, since both look up the object
// named "HUD". With boxes at 0 the camera, sun, ground and HUD are still made, which leaves a
// nearly empty 3D view under a full HUD.
void buildScene(World& w, int boxes) {
    GameObject& cam = w.createObject("Camera");
    cam.setPosition({0, 12, -22});
    cam.setEulerAngles({28, 0, 0});
    cam.addComponent<Camera>();
    GameObject& sun = w.createObject("Sun");
    sun.setEulerAngles({50, 30, 0});
    sun.addComponent<Light>();
    materialsOf(w).define("BenchGround", {0.55f, 0.6f, 0.5f, 1}, "grass");
    GameObject& ground = w.createObject("Ground");
    ground.setLocalScale({4, 1, 4});
    ground.addComponent<MeshRenderer>().mesh = "plane";
    ground.getComponent<MeshRenderer>()->setMaterial(MaterialRef("BenchGround"));
    const char* meshes[] = {"box", "box", "box", "box", "box"};
    for (int i = 0; i < boxes; ++i) {
        // The boxes share eight material names: boxes 1 and 9 both use BenchBox1. Over the eight,
        // red rises from 0.3 to 0.86 while blue falls from 0.9 to 0.34.
        const std::string material = "BenchBox" + std::to_string(i % 8);
        materialsOf(w).define(material, {0.3f + 0.08f * static_cast<float>(i % 8), 0.5f, 0.9f - 0.08f * static_cast<float>(i % 8), 1},
                                   i % 3 == 0 ? "crate" : "");
        GameObject& b = w.createObject("Box" + std::to_string(i));
        // Twenty columns 2 apart from x -19 to 19, five rows 3 apart from z 0 to 12, and a new
        // layer for each 100 boxes. Box 137 gets column 17 (x 15), layer 1 (y 1.5) and row 6 % 5 =
        // 1 (z 3).
        b.setPosition({static_cast<float>(i % 20) * 2.0f - 19.0f, 0.5f + static_cast<float>(i / 100), static_cast<float>((i / 20) % 5) * 3.0f});
        b.setEulerAngles({0, static_cast<float>(i * 17 % 360), 0});
        MeshRenderer& r = b.addComponent<MeshRenderer>();
        r.mesh = meshes[i % 5];
        r.setMaterial(MaterialRef(material));
    }

    GameObject& hud = w.createObject("HUD");
    hud.addComponent<Canvas>();
    // Top bar: money, timer, objective.
    uiObject(w, hud, "TopBar", {0, 650}, {1280, 70}).addComponent<Image>().color = {0, 0, 0, 0.5f};
    text(w, hud, "Coins 1250", {20, 655}, {240, 60}, 28);
    text(w, hud, "Reach the school gate before the bell rings", {300, 655}, {680, 60}, 24);
    // A column of sprite buttons, health and fuel bars, a slider, the stick.
    for (int i = 0; i < 6; ++i) {
        // Buttons start at y 80 and step by 90, so their height of 70 leaves gaps of 20. The last
        // one spans 530 to 600 and stays below the top bar.
        GameObject& b = uiObject(w, hud, "Button" + std::to_string(i), {1060, 80.0f + 90.0f * static_cast<float>(i)}, {200, 70});
        Image& img = b.addComponent<Image>();
        img.sprite = "button";
        img.color = {0.95f, 0.75f, 0.2f, 1};
        b.addComponent<Button>();
        // The label is a child of the button, so {0, 0} with the button's own size covers it
        // exactly and the centred text lands in its middle.
        text(w, b, "Action " + std::to_string(i + 1), {0, 0}, {200, 70}, 22);
    }
    for (int i = 0; i < 4; ++i) {
        uiObject(w, hud, "BarBack", {20, 560.0f - 40.0f * static_cast<float>(i)}, {300, 26}).addComponent<Image>().color = {0.1f, 0.1f, 0.1f, 0.8f};
        Image& fill = uiObject(w, hud, "BarFill", {20, 560.0f - 40.0f * static_cast<float>(i)}, {300, 26}).addComponent<Image>();
        fill.color = {0.2f + 0.2f * static_cast<float>(i), 0.8f, 0.3f, 1};
        fill.type = ImageType::Filled;
        // The amounts are 0.2, 0.4, 0.6 and 0.8, so every bar is partly filled and none takes the
        // empty or the full case.
        fill.setFillAmount(0.2f + 0.2f * static_cast<float>(i));
    }
    uiObject(w, hud, "StickBase", {60, 60}, {200, 200}).addComponent<Image>().sprite = "stick_base";
    uiObject(w, hud, "StickKnob", {120, 120}, {80, 80}).addComponent<Image>().sprite = "stick_knob";
    GameObject& radial = uiObject(w, hud, "Cooldown", {900, 60}, {100, 100});
    Image& cool = radial.addComponent<Image>();
    cool.type = ImageType::Filled;
    cool.fillMethod = FillMethod::Radial360;
    cool.setFillAmount(0.65f);
    cool.color = {0.3f, 0.6f, 1, 0.9f};
    for (int i = 0; i < 10; ++i) text(w, hud, fmt::format("Hint line {}: press the yellow buttons", i + 1), {340, 80.0f + 30.0f * static_cast<float>(i)}, {520, 28}, 16);
}

// The text stays empty here because drawFrames writes a new value before each timed draw. The
// returned pointer belongs to the world and must not outlive it.
Text* timerText(World& w, GameObject*& holder) {
    GameObject* hud = w.find("HUD");
    holder = &w.createObject("Timer", hud);
    UiRect& r = holder->addComponent<UiRect>();
    r.setAnchors(Vec2(0), Vec2(0));
    r.setPivot(Vec2(0));
    r.setSizeDelta({200, 60});
    r.setAnchoredPosition({1000, 655});
    Text& t = holder->addComponent<Text>();
    t.fontSize = 30;
    return &t;
}

// Member order matters: destruction runs backwards, so the renderer goes while the window's OpenGL
// context still exists, and the world that owns the timer goes last.
struct Fixture {
    World world;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<FrameRenderer> renderer;
    Text* timer = nullptr;
    std::string error;

    explicit Fixture(int boxes, bool ui) {
        installPlatformSystems(world);
        WindowOptions options;
        // With vsync on, the swap could wait for the display's refresh, and the benchmark would
        // measure that wait instead of the drawing.
        options.vsync = false;
        window = GameWindow::open(options, "window_bench", error);
        // An early return leaves renderer null and error filled in, so the caller needs to test
        // only renderer to catch a failure of either the window or the renderer.
        if (!window) return;
        renderer = FrameRenderer::create(world.log(), error);
        if (!renderer) return;
        buildScene(world, boxes);
        // The HUD is built in both cases and only deactivated here, so the two variants hold the
        // same scene objects apart from the timer.
        if (!ui) world.find("HUD")->setActive(false);
        GameObject* holder = nullptr;
        if (ui) timer = timerText(world, holder);
        world.system<UiSystem>()->setScreenSize(window->drawableSize());
        // The only step the world takes. The timed loop never steps it, so the result holds
        // drawing time and no simulation time.
        world.step(1.0f / 60);
    }
};

// The first benchmark argument is the number of boxes and the second turns the HUD on when it is
// not 0. Building the fixture happens before the loop and is not part of the measured time.
void drawFrames(benchmark::State& state, bool swap) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    Fixture f(static_cast<int>(state.range(0)), state.range(1) != 0);
    if (!f.renderer) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    FrameClock clock;
    const Vec2 drawable = f.window->drawableSize();
    long frame = 0;
    for (auto _ : state) {
        // A changing string makes each frame pay for new timer text, as a running game does. Frame
        // 125 shows "002 : 05". The timer is null when the HUD is off.
        if (f.timer) f.timer->setText(fmt::format("{:03d} : {:02d}", frame / 60, frame % 60));
        ++frame;
        f.renderer->draw(f.world, drawable, clock);
        if (swap) f.window->swap();
        // OpenGL only queues commands, so without this wait an iteration could end before its
        // frame is rendered and the time would come out too short.
        glFinish();
    }
    if (const char* png = std::getenv("MG_BENCH_PNG")) {
        // A swap leaves the back buffer's content undefined, so the frame is drawn again, outside
        // the timed loop, right before it is read.
        f.renderer->draw(f.world, drawable, clock);
        std::string error;
        if (!writeScreenshot(png, drawable, error)) state.SkipWithError(error.c_str());
    }
    state.counters["meshes"] = static_cast<double>(f.renderer->stats().meshInstances);
    state.counters["uiItems"] = static_cast<double>(f.renderer->stats().uiItems);
    state.counters["uiDrawCalls"] = static_cast<double>(f.renderer->stats().uiDrawCalls);
}

void BM_DrawFrame(benchmark::State& state) { drawFrames(state, false); }
void BM_DrawAndSwapFrame(benchmark::State& state) { drawFrames(state, true); }

}  // namespace

// The pairs are the whole frame, the 3D scene without HUD, and the HUD without boxes; comparing
// them shows which part a change in time comes from.
BENCHMARK(BM_DrawFrame)->ArgNames({"boxes", "ui"})->Args({200, 1})->Args({200, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawAndSwapFrame)->ArgNames({"boxes", "ui"})->Args({200, 1})->Unit(benchmark::kMillisecond);
// Every class is registered before the first World, as in the game.
int main(int argc, char** argv) {
    mg::registerEverything();
    return mg::bench::runWithRegistryFrozen(argc, argv);
}
