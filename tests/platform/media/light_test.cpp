// Lights as authored: their kind by name, and on while their object is.
#include "media_fixture.h"

#include "platform/render/light.h"

using namespace mg;
using namespace mg::test;

namespace {

// Reads a light from JSON into an inactive object, then activates it to see it come on.
class Lights : public MediaTest {};

TEST_F(Lights, LightIsReadFromTheSceneWithItsKindByName) {
    auto& o = world.createObject("Torch");
    o.setActive(false);
    auto& l = o.addComponent<Light>();
    readFields(l, Json::parse(R"({"type": "Point", "color": "#ffcc00", "intensity": 2.5, "range": 8})"));
    EXPECT_EQ(l.type, LightType::Point);
    // The green byte cc is 204, and 204 / 255 is 0.8.
    EXPECT_FLOAT_EQ(l.color.g, 0.8f);
    EXPECT_FLOAT_EQ(l.intensity, 2.5f);
    EXPECT_FALSE(l.isOn()) << "its object is not active yet";
    o.setActive(true);
    EXPECT_TRUE(l.isOn());
    // An unknown kind raises an error instead of falling back to a default.
    EXPECT_THROW(readFields(l, Json::parse(R"({"type": "Laser"})")), FieldError);
}

}  // namespace
