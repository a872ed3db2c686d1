#pragma once
// Dashboard: shows the speed and the gear of the car it is given (setVehicle), on its own scene object, found in
// the scene by type. Each frame it writes the speed, rounded to whole km/h (or units per second), and the gear
// ("R", "N", "1".."n") into its texts. A text is the Ref when set, else the text found at the child path below
// the dashboard. Without a car the texts are left as they are.
#include "platform/core/component.h"

#include <string>

namespace mg {

class Text;
class VehicleController;

class Dashboard : public Component {
public:
    static void reflect(ClassBuilder<Dashboard>& c);

    void setVehicle(VehicleController* car);
    void setVehicle(VehicleController& car) { setVehicle(&car); }
    VehicleController* currentVehicle() const;

    // What the texts show for a car's readings.
    static std::string speedReading(float unitsPerSecond, bool kilometresPerHour);

    void update() override;

    Ref<VehicleController> vehicle;
    Ref<Text> speedText;
    Ref<Text> gearText;
    std::string speedTextPath = "Speed";
    std::string gearTextPath = "Gear";
    bool kilometresPerHour = true;

private:
    Text* textAt(const Ref<Text>& ref, const std::string& path) const;
};

}  // namespace mg
