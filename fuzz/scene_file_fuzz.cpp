// Any text given as a scene file is parsed, checked and (when valid) built into a world, or refused with
// problems that name a place; never a crash.
#include "platform/scene/scene_builder.h"
#include "platform/scene/scene_document.h"

#include <cstdint>
#include <string>

namespace {
class Probe : public mg::Component {
public:
    int count = 0;
    float speed = 1;
    std::string label;
    mg::ObjectRef target;
    std::vector<mg::Vec3> points;
    static void reflect(mg::ClassBuilder<Probe>& c) {
        c.field("count", &Probe::count).field("speed", &Probe::speed).field("label", &Probe::label)
            .field("target", &Probe::target).field("points", &Probe::points);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool registered = [] {
        mg::Registry::global().add<Probe>("Probe");
        mg::Log::setEcho(false, false);
        return true;
    }();
    (void)registered;
    auto doc = mg::SceneDocument::parse("fuzz.json", "Fuzz", std::string(reinterpret_cast<const char*>(data), size));
    mg::World world;
    auto built = mg::buildScene(world, *doc);
    (void)built;
    mg::Log::clear();
    return 0;
}
