/*
 * Draws in a fixed order, each layer over the one before: 3D scene, game UI, overlay. The UI and
 * the overlay share one painter and one text cache, so each needs its own begin and end, and the
 * cache's frame is closed once after both.
 */
#include "app/window/frame_renderer.h"

#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

namespace mg {

std::unique_ptr<FrameRenderer> FrameRenderer::create(Log& log, std::string& error) {
    auto scene = SceneRenderer::create(error);
    if (!scene) return nullptr;
    auto painter = UiPainter::create(error);
    if (!painter) return nullptr;
    return std::unique_ptr<FrameRenderer>(new FrameRenderer(std::move(scene), std::move(painter), log));
}

FrameRenderer::FrameRenderer(std::unique_ptr<SceneRenderer> scene, std::unique_ptr<UiPainter> painter, Log& log)
    : scene_(std::move(scene)), painter_(std::move(painter)), text_(log), ui_(*painter_, text_), overlay_(*painter_, text_) {}

void FrameRenderer::draw(World& world, Vec2 drawableSize, const FrameClock& clock) {
    SceneOptions options;
    options.aspect = drawableSize.y > 0 ? drawableSize.x / drawableSize.y : 16.0f / 9.0f;
    options.colliders = showColliders;
    const SceneFrame frame = collectScene(world, options);
    scene_->draw(frame, drawableSize);
    stats_ = {};
    stats_.meshInstances = frame.instanceCount();

    if (UiSystem* ui = world.system<UiSystem>()) {
        const auto items = ui->drawList();
        stats_.uiItems = items.size();
        painter_->begin(ui->screenSize(), drawableSize);
        ui_.paint(world, items);
        painter_->end();
        // Read before the painter begins again for the overlay, so the count covers the game's UI
        // alone.
        stats_.uiDrawCalls = painter_->drawCalls();
    }
    // The overlay is laid out in real pixels, whatever screen size the UI uses.
    painter_->begin(drawableSize, drawableSize);
    overlay_.paint(world, clock, drawableSize);
    painter_->end();
    text_.endFrame();
}

}  // namespace mg
