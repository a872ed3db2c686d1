#pragma once
// Draws one frame of a World into the current OpenGL context: the 3D view from the active camera, every canvas
// of the UI on top, then the window's helps (frame time, inspector).
#include "app/window/frame_clock.h"
#include "app/window/overlay.h"
#include "app/window/scene_renderer.h"
#include "app/window/text_cache.h"
#include "app/window/ui_painter.h"
#include "app/window/ui_renderer.h"

#include <memory>
#include <string>

namespace mg {

class World;

struct FrameStats {
    std::size_t meshInstances = 0;
    std::size_t uiItems = 0;
    std::size_t uiDrawCalls = 0;
};

class FrameRenderer {
public:
    // Needs a current OpenGL context; null with `error` set when the shaders do not build.
    // Text problems are written to `log`.
    static std::unique_ptr<FrameRenderer> create(Log& log, std::string& error);

    void draw(World& world, Vec2 drawableSize, const FrameClock& clock);

    Overlay& overlay() { return overlay_; }
    bool showColliders = false;
    const FrameStats& stats() const { return stats_; }
    TextCache& text() { return text_; }

private:
    FrameRenderer(std::unique_ptr<SceneRenderer> scene, std::unique_ptr<UiPainter> painter, Log& log);

    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiPainter> painter_;
    TextCache text_;
    UiRenderer ui_;
    Overlay overlay_;
    FrameStats stats_;
};

}  // namespace mg
