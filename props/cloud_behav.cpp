/*
 * Fills a sky with clouds copied from three templates picked at random. onCreated seeds the
 * world's random generator, start fills toward the maximum, and update then runs a timed cycle
 * with spawn as its latch: cleared when a wait begins, set again by spawnAgain. cloud_count_cur
 * only rises in these methods, so spawning stops for good once it reaches the maximum.
 */
#include "props/cloud_behav.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

#include <cmath>

namespace mg {

std::uint32_t cloudSeed(double realtimeSinceStartup) {
    // Whole milliseconds: 12.3456 seconds gives the seed 12345.
    return static_cast<std::uint32_t>(std::floor(std::fabs(realtimeSinceStartup * 1000.0)));
}

void cloud_behav::reflect(ClassBuilder<cloud_behav>& c) {
    c.field("cloud_1", &cloud_behav::cloud_1)
        .field("cloud_2", &cloud_behav::cloud_2)
        .field("cloud_3", &cloud_behav::cloud_3)
        .field("clusterx", &cloud_behav::clusterx)
        .field("clustery", &cloud_behav::clustery)
        .field("clusterz", &cloud_behav::clusterz)
        .field("cloud_count_max", &cloud_behav::cloud_count_max)
        .field("cloud_count_cur", &cloud_behav::cloud_count_cur)
        .field("spawn_interval", &cloud_behav::spawn_interval)
        .field("spawn", &cloud_behav::spawn)
        .field("new_cloud", &cloud_behav::new_cloud)
        .op("spawnCloud", &cloud_behav::spawnCloud)
        .op("spawnAgain", &cloud_behav::spawnAgain);
}

// The generator belongs to the world, so reseeding it affects everything else that draws from it.
void cloud_behav::onCreated() { world().random().reseed(cloudSeed(world().time().realtimeSinceStartup)); }

// Every spawn either adds a cloud or throws (a missing template), so the fill ends; a field authored with an
// absurd maximum is filled up to kMaxCloudsAtStart only, with one line saying so.
void cloud_behav::start() {
    int spawned = 0;
    while (cloud_count_cur < cloud_count_max && spawned < kMaxCloudsAtStart) {
        spawnCloud(1);
        ++spawned;
    }
    // True only when the fill stopped at kMaxCloudsAtStart with room still left under the maximum.
    if (cloud_count_cur < cloud_count_max)
        log().warning(describe() + ": cloud_count_max " + std::to_string(cloud_count_max) + " is more than a sky holds; filled " +
                      std::to_string(spawned) + " clouds");
}

void cloud_behav::update() {
    if (!spawn) return;
    startRoutine(spawnAgain());
    // Closes the latch until the routine's wait is over; otherwise every frame would start another
    // routine and spawn.
    spawn = false;
    spawnCloud(0);
}

Routine cloud_behav::spawnAgain() {
    co_await waitSeconds(static_cast<float>(spawn_interval));
    spawn = true;
}

void cloud_behav::spawnCloud(int mode) {
    // Checked before anything is drawn or copied, so a full sky uses up no random numbers.
    if (cloud_count_cur >= cloud_count_max) return;
    Random& random = world().random();
    const ObjectRef* templates[] = {&cloud_1, &cloud_2, &cloud_3};
    // Relies on the integer range leaving out its upper bound, as the templates have indices 0 to
    // 2.
    const GameObject& original = **templates[random.range(0, 3)];
    GameObject& cloud = world().instantiate(original);
    // Parented first, so that the local position set below is measured from this object.
    cloud.setParent(&gameObject(), true);
    // Mode 1, the initial fill, scatters clouds along x; the timed spawns enter at local x = 10
    // and vary only in y and z.
    const float x = mode == 1 ? random.range(1.0f, clusterx) : 10.0f;
    const float y = random.range(1.0f, clustery);
    const float z = random.range(1.0f, clusterz);
    cloud.setLocalPosition(Vec3(x, y, z));
    new_cloud = cloud;
    ++cloud_count_cur;
}

}  // namespace mg
