#include "vehicles/register_vehicles.h"

#include "platform/core/registry.h"

namespace mg {

void registerVehiclesTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    [[maybe_unused]] Registry& r = Registry::global();
}

}  // namespace mg
