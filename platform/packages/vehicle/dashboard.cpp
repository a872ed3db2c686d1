/*
 * Shows a car's speed and gear in two UI texts, read afresh from the vehicle on each update. The
 * texts are also looked up at the time of writing, not cached, so one that is added or replaced
 * later is picked up.
 */
#include "platform/packages/vehicle/dashboard.h"

#include "platform/packages/vehicle/vehicle_controller.h"
#include "platform/ui/graphic.h"

#include <cmath>

namespace mg {

void Dashboard::reflect(ClassBuilder<Dashboard>& c) {
    c.field("vehicle", &Dashboard::vehicle)
        .field("speedText", &Dashboard::speedText)
        .field("gearText", &Dashboard::gearText)
        .field("speedTextPath", &Dashboard::speedTextPath)
        .field("gearTextPath", &Dashboard::gearTextPath)
        .field("kilometresPerHour", &Dashboard::kilometresPerHour);
}

void Dashboard::setVehicle(VehicleController* car) { vehicle.reset(car); }

VehicleController* Dashboard::currentVehicle() const { return vehicle.get(); }

std::string Dashboard::speedReading(float unitsPerSecond, bool kilometresPerHour) {
    // The sign is dropped, so reversing at -10 units per second reads 36 (10 * 3.6).
    const float shown = std::fabs(unitsPerSecond) * (kilometresPerHour ? 3.6f : 1.0f);
    // lround has no defined result for NaN or infinity, so such a speed reads 0.
    if (!std::isfinite(shown)) return "0";
    return std::to_string(static_cast<long>(std::lround(shown)));
}

Text* Dashboard::textAt(const Ref<Text>& ref, const std::string& path) const {
    // A set Ref wins over the path.
    if (Text* t = ref.get()) return t;
    if (path.empty()) return nullptr;
    GameObject* child = gameObject().findChild(path);
    return child ? child->getComponent<Text>() : nullptr;
}

void Dashboard::update() {
    const VehicleController* car = vehicle.get();
    if (!car) return;
    if (Text* t = textAt(speedText, speedTextPath)) t->setText(speedReading(car->speed(), kilometresPerHour));
    if (Text* t = textAt(gearText, gearTextPath)) t->setText(car->gearText());
}

}  // namespace mg
