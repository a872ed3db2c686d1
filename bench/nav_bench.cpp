// Navigation costs: agents walking per frame (against a straight-line walk of the same number of points), a
// navigation mesh build of a 100-box level, a path query, and the per-frame geometry check of a gameplay scene
// with many inactive level roots.
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/nav/nav_mesh_builder.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/collider.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include <vector>

namespace mg {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

Collider& staticBox(World& world, GameObject* parent, Vec3 position, Vec3 size) {
    GameObject& o = world.createObject("Box", parent);
    o.setPosition(position);
    Collider& c = o.addComponent<Collider>();
    c.size = size;
    c.isStatic = true;
    return c;
}

// A 100 x 100 floor with 100 crates and walls of varied sizes on a 10 x 10 grid.
void buildBoxLevel(World& world, GameObject* parent) {
    staticBox(world, parent, Vec3(0, -0.5f, 0), Vec3(100, 1, 100));
    for (int i = 0; i < 100; ++i) {
        const float x = -40.5f + 9.0f * static_cast<float>(i % 10);
        const float z = -40.5f + 9.0f * static_cast<float>(i / 10);
        const Vec3 size(1.0f + static_cast<float>(i % 3), 1.0f + static_cast<float>(i % 4) * 0.5f,
                        1.0f + static_cast<float>((i / 3) % 4));
        staticBox(world, parent, Vec3(x, size.y / 2, z), size);
    }
}

NavGeometry boxLevelGeometry() {
    NavGeometry g;
    g.addBox(Pose{}, Vec3(0, -0.5f, 0), Vec3(100, 1, 100));
    for (int i = 0; i < 100; ++i) {
        const float x = -40.5f + 9.0f * static_cast<float>(i % 10);
        const float z = -40.5f + 9.0f * static_cast<float>(i / 10);
        const Vec3 size(1.0f + static_cast<float>(i % 3), 1.0f + static_cast<float>(i % 4) * 0.5f,
                        1.0f + static_cast<float>((i / 3) % 4));
        g.addBox(Pose{}, Vec3(x, size.y / 2, z), size);
    }
    return g;
}

Vec3 startOf(int i) { return Vec3(-45.0f + 0.9f * static_cast<float>(i), 0, -46); }
Vec3 goalOf(int i) { return Vec3(45.0f - 0.9f * static_cast<float>(i), 0, 46); }

void BM_AgentsWalkingPerFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    installNavigation(world);
    buildBoxLevel(world, nullptr);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < count; ++i) {
        GameObject& o = world.createObject("Agent");
        o.setPosition(startOf(i));
        agents.push_back(&o.addComponent<NavMeshAgent>());
        agents.back()->setDestination(goalOf(i));
    }
    world.step(kFrame);  // first frame: mesh build and paths
    std::int64_t replans = 0;
    for (auto _ : state) {
        world.step(kFrame);
        // Arrived agents walk back, so every frame has the whole crowd moving.
        for (int i = 0; i < count; ++i)
            if (agents[i]->hasArrived()) {
                const bool atGoal = glm::distance(agents[i]->destination(), goalOf(i)) < 0.1f;
                agents[i]->setDestination(atGoal ? startOf(i) : goalOf(i));
                ++replans;
            }
    }
    state.counters["agents"] = static_cast<double>(count);
    state.counters["replans"] = static_cast<double>(replans);
}
BENCHMARK(BM_AgentsWalkingPerFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

// Baseline: the same number of points walked straight toward their goals, no mesh, no world.
void BM_StraightLineBaselinePerFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Vec3> points, goals;
    for (int i = 0; i < count; ++i) {
        points.push_back(startOf(i));
        goals.push_back(goalOf(i));
    }
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            points[i] = moveTowards(points[i], goals[i], 3.5f * kFrame);
            if (points[i] == goals[i]) goals[i] = goals[i] == goalOf(i) ? startOf(i) : goalOf(i);
        }
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["agents"] = static_cast<double>(count);
}
BENCHMARK(BM_StraightLineBaselinePerFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

// The Recast/Detour build alone, from ready triangles.
void BM_NavMeshBuild100Boxes(benchmark::State& state) {
    const NavGeometry geometry = boxLevelGeometry();
    const NavMeshSettings settings;
    int polygons = 0;
    for (auto _ : state) {
        NavMeshBuild b = buildNavMesh(geometry, settings);
        if (!b.mesh) state.SkipWithError(b.error.c_str());
        polygons = b.mesh ? b.mesh->info().polygonCount : 0;
        benchmark::DoNotOptimize(b.mesh);
    }
    state.counters["triangles"] = static_cast<double>(geometry.triangleCount());
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshBuild100Boxes)->Unit(benchmark::kMillisecond);

// What activating a level costs: gathering its colliders into triangles, then the build.
void BM_LevelActivationBuild100Boxes(benchmark::State& state) {
    World world;
    NavigationSystem& nav = installNavigation(world);
    buildBoxLevel(world, nullptr);
    for (auto _ : state) {
        nav.invalidate();
        nav.refresh();
        benchmark::DoNotOptimize(nav.mesh());
    }
    state.counters["builds"] = nav.buildCount();
}
BENCHMARK(BM_LevelActivationBuild100Boxes)->Unit(benchmark::kMillisecond);

// Activating the same level in a later run, with the disk cache: gathering the triangles, keying them, reading
// and checking the saved mesh (beside BM_LevelActivationBuild100Boxes, the build it saves).
void BM_LevelActivationFromDiskCache100Boxes(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("mg-bench-navcache-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    World world;
    NavigationSystem& nav = installNavigation(world);
    nav.setDiskCache(dir);
    buildBoxLevel(world, nullptr);
    nav.refresh();  // builds once and saves
    for (auto _ : state) {
        nav.invalidate();
        nav.refresh();
        benchmark::DoNotOptimize(nav.mesh());
    }
    state.counters["builds"] = nav.buildCount();
    state.counters["disk_hits"] = nav.diskCache()->hits();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelActivationFromDiskCache100Boxes)->Unit(benchmark::kMillisecond);

// Re-activating a level whose mesh is cached.
void BM_LevelReactivationCached(benchmark::State& state) {
    World world;
    NavigationSystem& nav = installNavigation(world);
    GameObject& a = world.createObject("LevelA");
    buildBoxLevel(world, &a);
    GameObject& b = world.createObject("LevelB");
    staticBox(world, &b, Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    b.setActive(false);
    nav.refresh();
    bool showA = true;
    for (auto _ : state) {
        showA = !showA;
        a.setActive(showA);
        b.setActive(!showA);
        nav.refresh();
        benchmark::DoNotOptimize(nav.mesh());
    }
    state.counters["builds"] = nav.buildCount();
}
BENCHMARK(BM_LevelReactivationCached)->Unit(benchmark::kMicrosecond);

void BM_PathQueryAcross100BoxLevel(benchmark::State& state) {
    const NavMeshBuild b = buildNavMesh(boxLevelGeometry(), NavMeshSettings{});
    const Vec3 extents(2, 4, 2);
    int i = 0;
    std::size_t corners = 0;
    for (auto _ : state) {
        const NavPath p = b.mesh->findPath(startOf(i % 100), goalOf((i * 37) % 100), extents, extents);
        corners = p.corners.size();
        benchmark::DoNotOptimize(corners);
        ++i;
    }
    state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_PathQueryAcross100BoxLevel)->Unit(benchmark::kMicrosecond);

// The per-frame geometry check with agents present: an active level (100 boxes, 1000 other objects) and 20
// inactive level roots of 1000 objects each.
void BM_GeometryCheckPerFrame(benchmark::State& state) {
    World world;
    NavigationSystem& nav = installNavigation(world);
    GameObject& active = world.createObject("Level1");
    buildBoxLevel(world, &active);
    for (int i = 0; i < 1000; ++i) world.createObject("Prop", &active);
    for (int l = 0; l < 20; ++l) {
        GameObject& root = world.createObject("Level" + std::to_string(l + 2));
        root.setActive(false);
        for (int i = 0; i < 1000; ++i) world.createObject("Prop", &root);
    }
    nav.refresh();
    for (auto _ : state) {
        nav.refresh();
        benchmark::DoNotOptimize(nav.mesh());
    }
    state.counters["objects"] = static_cast<double>(world.objectCount());
}
BENCHMARK(BM_GeometryCheckPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mg

BENCHMARK_MAIN();
