// Any text given as a scene file is parsed, checked and (when valid) built into a world and activated, or refused
// with problems that name a place; never a crash. The probe classes carry a field of every kind a scene can set.
// Odd-sized inputs are built the way the content checker builds them (unknown classes left out), so the bundled
// scenes in the seed corpus get past their class names.
#include "platform/scene/scene_builder.h"
#include "platform/scene/scene_document.h"

#include <cstdint>
#include <string>

namespace {

enum class Mode { Off = 0, On = 1, Auto = 2 };

struct Span {
    float from = 0;
    float to = 1;
    mg::ObjectRef marker;
    static const char* structName() { return "Span"; }
    static void describe(mg::StructBuilder<Span>& s) {
        s.field("from", &Span::from).field("to", &Span::to).field("marker", &Span::marker);
    }
};

class Probe : public mg::Component {
public:
    int count = 0;
    float speed = 1;
    bool flag = false;
    std::string label;
    mg::Vec2 size{0, 0};
    mg::Vec3 offset{0, 0, 0};
    mg::Quat turn{1, 0, 0, 0};
    mg::Color tint{1, 1, 1, 1};
    Mode mode = Mode::Off;
    mg::ObjectRef target;
    mg::Ref<Probe> partner;
    std::vector<mg::Vec3> points;
    std::vector<mg::ObjectRef> targets;
    std::vector<std::string> names;
    std::vector<Span> spans;
    static void reflect(mg::ClassBuilder<Probe>& c) {
        c.field("count", &Probe::count).field("speed", &Probe::speed).field("flag", &Probe::flag)
            .field("label", &Probe::label).field("size", &Probe::size).field("offset", &Probe::offset)
            .field("turn", &Probe::turn).field("tint", &Probe::tint).field("mode", &Probe::mode)
            .field("target", &Probe::target).field("partner", &Probe::partner).field("points", &Probe::points)
            .field("targets", &Probe::targets).field("names", &Probe::names).field("spans", &Probe::spans);
    }
};

class DerivedProbe : public Probe {
public:
    int extra = 0;
    static void reflect(mg::ClassBuilder<DerivedProbe>& c) { c.inherits<Probe>().field("extra", &DerivedProbe::extra); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool registered = [] {
        mg::Registry::global().add<Probe>("Probe");
        mg::Registry::global().add<DerivedProbe>("DerivedProbe");
        return true;
    }();
    (void)registered;
    auto doc = mg::SceneDocument::parse("fuzz.json", "Fuzz", std::string(reinterpret_cast<const char*>(data), size));
    mg::World world;
    world.log().setEcho(false, false);
    mg::SceneBuildOptions options;
    options.allowUnknownClasses = (size % 2) == 1;
    auto built = mg::buildScene(world, *doc, options);
    if (built.ok() && !doc->json()) __builtin_trap();  // a text that is not a scene was taken as one
    for (mg::GameObject* root : built.roots) world.activateStaged(*root);
    world.step(1.0f / 60);
    return 0;
}
