/*
 * Checks a settings struct field by field and returns a message for the first problem found, or an
 * empty string when all checks pass. NavigationSystem calls it before it takes over any settings,
 * so the build and the queries can rely on these ranges.
 */
#include "platform/nav/nav_mesh_settings.h"

#include <cmath>
#include <fmt/format.h>

namespace mg {

std::string validateNavMeshSettings(const NavMeshSettings& s) {
    // The isfinite test is needed for infinity, which would pass v > 0; NaN fails both parts.
    auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    auto nonNegative = [](float v) { return std::isfinite(v) && v >= 0; };
    if (!positive(s.cellSize)) return fmt::format("cellSize must be above 0 (is {})", s.cellSize);
    if (!positive(s.cellHeight)) return fmt::format("cellHeight must be above 0 (is {})", s.cellHeight);
    if (!nonNegative(s.agentRadius)) return fmt::format("agentRadius must be 0 or more (is {})", s.agentRadius);
    if (!positive(s.agentHeight)) return fmt::format("agentHeight must be above 0 (is {})", s.agentHeight);
    if (!nonNegative(s.maxClimb)) return fmt::format("maxClimb must be 0 or more (is {})", s.maxClimb);
    // Written as a negated range so that NaN, for which every comparison is false, is refused too.
    // 89.9 passes and 90 does not.
    if (!(s.maxSlope >= 0 && s.maxSlope < 90)) return fmt::format("maxSlope must lie in [0, 90) (is {})", s.maxSlope);
    if (!nonNegative(s.minRegionArea) || !nonNegative(s.mergeRegionArea))
        return "minRegionArea and mergeRegionArea must be 0 or more";
    if (!nonNegative(s.maxEdgeLength) || !nonNegative(s.maxEdgeError)) return "maxEdgeLength and maxEdgeError must be 0 or more";
    if (!nonNegative(s.detailSampleDistance) || !nonNegative(s.detailSampleMaxError))
        return "detailSampleDistance and detailSampleMaxError must be 0 or more";
    const Vec3 e = s.destinationSearchExtents;
    // An extent of 0 would leave the search box flat on that axis.
    if (!positive(e.x) || !positive(e.y) || !positive(e.z)) return "destinationSearchExtents must be above 0 on every axis";
    if (s.maxGridColumns < 1) return "maxGridColumns must be at least 1";
    if (!nonNegative(s.movingGeometrySettleSeconds))
        return fmt::format("movingGeometrySettleSeconds must be 0 or more (is {})", s.movingGeometrySettleSeconds);
    return "";
}

}  // namespace mg
