/*
 * Paints the frame time, the inspector and the save-failure notice over the game, in that order,
 * so the notice covers what it overlaps. Text is measured through the text cache first, because
 * the panel behind it is sized from the image and must be painted before the words. The inspector
 * rebuilds its lines at each paint and stores their count, which is what scroll later clamps
 * against.
 */
#include "app/window/overlay.h"

#include "app/window/debug_overlay_model.h"
#include "platform/core/world.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace mg {
namespace {
constexpr int kFontSize = 14;
constexpr float kLineHeight = 18;
constexpr float kPanelWidth = 460;
constexpr Color kPanel{0.05f, 0.06f, 0.08f, 0.78f};
constexpr Color kText{0.92f, 0.94f, 0.96f, 1};
constexpr Color kWarningPanel{0.55f, 0.08f, 0.06f, 0.88f};
}  // namespace

void Overlay::scroll(float lines) {
    // A wheel notch shows three more lines.
    firstLine_ = std::clamp(firstLine_ - static_cast<int>(std::lround(lines * 3)), 0, std::max(0, lineCount_ - 1));
}

void Overlay::paint(const World& world, const FrameClock& clock, Vec2 screen) {
    if (frameTimeShown_) paintFrameTime(clock, screen);
    if (inspectorOpen_) paintInspector(world, screen);
    if (const std::string notice = saveFailureNotice(world); !notice.empty()) {
        // Bottom left, above the game and the inspector, until a retry saves again.
        if (const TextImage* img = text_.get(FontFace::Mono, kFontSize, notice)) {
            // Text hangs down from topLeft: an image 20 high spans y 10 to 30, inside a panel from
            // 2 to 34.
            const Vec2 topLeft(8, img->size.y + 10);
            painter_.rect(Vec2(2, 2), Vec2(std::min(screen.x - 2, img->size.x + 14), img->size.y + 14), kWarningPanel);
            painter_.text(text_, FontFace::Mono, kFontSize, notice, topLeft, kText);
        }
    }
}

void Overlay::paintFrameTime(const FrameClock& clock, Vec2 screen) {
    const std::string timing = fmt::format("{:.1f} ms  (work {:.1f} ms)", clock.averageIntervalMs(), clock.averageWorkMs());
    const TextImage* img = text_.get(FontFace::Mono, kFontSize, timing);
    if (!img) return;
    // Right-aligned by the measured width: 200 pixels of text on a 1280 screen start at x = 1072.
    const Vec2 topLeft(screen.x - img->size.x - 8, screen.y - 6);
    painter_.rect(topLeft + Vec2(-6, -img->size.y - 4), Vec2(screen.x - 2, screen.y - 2), kPanel);
    painter_.text(text_, FontFace::Mono, kFontSize, timing, topLeft, kText);
}

void Overlay::paintInspector(const World& world, Vec2 screen) {
    const auto lines = inspectorLines(world);
    lineCount_ = static_cast<int>(lines.size());
    // The list may have shrunk since the last paint, so the position is clamped again before it is
    // used as an index.
    firstLine_ = std::clamp(firstLine_, 0, std::max(0, lineCount_ - 1));
    painter_.rect(Vec2(0, 0), Vec2(std::min(kPanelWidth, screen.x), screen.y), kPanel);
    float y = screen.y - 8;
    int shown = 0;
    // Rows stop above the lowest two line heights to leave room for the footer. At a height of
    // 720, y starts at 712 and 38 rows fit.
    for (int i = firstLine_; i < lineCount_ && y > 2 * kLineHeight; ++i, ++shown) {
        const InspectorLine& line = lines[static_cast<std::size_t>(i)];
        painter_.text(text_, FontFace::Mono, kFontSize, line.text, Vec2(10 + 16.0f * static_cast<float>(line.depth), y), kText);
        y -= kLineHeight;
    }
    if (firstLine_ > 0 || firstLine_ + shown < lineCount_)
        painter_.text(text_, FontFace::Mono, 12, fmt::format("lines {}-{} of {} (wheel scrolls)", firstLine_ + 1, firstLine_ + shown, lineCount_),
                      Vec2(10, 16), Color{0.7f, 0.75f, 0.8f, 1});
}

}  // namespace mg
