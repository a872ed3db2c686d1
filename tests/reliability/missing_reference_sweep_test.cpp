// Every registered component class survives a scene in which none of its references was set: it is stepped for a
// few hundred frames while its operations are called, the player walks through its trigger and a button is
// pressed. Nothing may crash or hang (the suite runs this under AddressSanitizer too), and every fault is logged
// as one line naming the object and component. The classes come from the registry, so a new class is swept as
// soon as it is registered.
#include "app/runner/game_session.h"
#include "platform/all/platform_types.h"
#include "platform/core/registry.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/store/current_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "reliability_support.h"
#include "tests/support/registration.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <map>

namespace mg {
namespace {

using reliability::Clock;
using reliability::ErrorCounter;

constexpr int kFrames = 300;
constexpr float kFrame = 1.0f / 60;
constexpr auto kTimePerClass = std::chrono::seconds(10);
constexpr int kButtonPressFrames[] = {40, 140, 240};

// Classes left out, each with the reason. Empty: every creatable class is swept.
const std::map<std::string, std::string>& exclusions() {
    static const std::map<std::string, std::string> none;
    return none;
}

// Swept beside the game's classes to prove that the sweep does what it says: its trigger is entered, its
// operations are called with neutral arguments and the button's binding reaches it.
struct ProbeLog {
    int triggerEnters = 0, pokes = 0, intCalls = 0, objectCalls = 0;
};
ProbeLog& probeLog() {
    static ProbeLog log;
    return log;
}
class SweepProbe : public Component {
public:
    Ref<GameObject> target;
    void Poke() { ++probeLog().pokes; }
    void Count(int n) { probeLog().intCalls += n == 0 ? 1 : 100; }
    void Aim(GameObject* o) { probeLog().objectCalls += o == nullptr ? 1 : 100; }
    void onTriggerEnter(Collider& other) override {
        if (other.gameObject().compareTag("Player")) ++probeLog().triggerEnters;
    }
    void update() override {
        if (world().frameCount() == 100) (void)target->name();  // a missing reference, as careless game code has
    }
    static void reflect(ClassBuilder<SweepProbe>& c) {
        c.field("target", &SweepProbe::target).op("Poke", &SweepProbe::Poke).op("Count", &SweepProbe::Count).op(
            "Aim", &SweepProbe::Aim);
    }
};
MG_TEST_REGISTRATION([](Registry& r) { r.add<SweepProbe>("SweepProbe"); });

struct SweepResult {
    std::string className;
    int referenceFields = 0;
    int operationsCalled = 0;
    int framesStepped = 0;
    std::size_t errorsLogged = 0;
    std::vector<std::string> firstErrors;
    std::vector<std::string> unplacedFaults;  // caught faults whose line does not say where they happened
    bool timedOut = false;
};

// A neutral argument of the operation's kind; an object argument is null.
Value neutralArgument(ValueKind kind) {
    switch (kind) {
        case ValueKind::Bool: return Value(false);
        case ValueKind::Int: return Value(0);
        case ValueKind::Float: return Value(0.0f);
        case ValueKind::String: return Value(std::string());
        case ValueKind::Object: return Value(ObjectRef());
        case ValueKind::None: break;
    }
    return Value();
}

// A fault the engine caught (a missing reference or an exception escaping a callback) must name the object and
// the component it happened in: "Sweep/Subject [GameManager] update: missing reference: ...".
bool isCaughtFault(const std::string& line) {
    return line.find(": missing reference:") != std::string::npos || line.find(": exception:") != std::string::npos;
}
bool namesObjectAndComponent(const std::string& line) {
    return line.find("Sweep") != std::string::npos && line.find(" [") != std::string::npos &&
           line.find("]") != std::string::npos;
}

// Every named scene exists and is empty, so a component that opens another scene gets its switch, and the sweep's
// objects (kept across loads) go on being called.
class EmptyScenes : public SceneProvider {
public:
    bool exists(std::string_view name) const override { return !name.empty(); }
    std::string build(World&, std::string_view) override { return {}; }
};

// The little world of one sweep: a root, a canvas with a button, the player with a character controller, and the
// component under test on an object with a trigger volume that the player walks through.
class SweepWorld {
public:
    SweepWorld(const ClassInfo& info, SettingsStore* store, ErrorCounter& errors, bool echo) : info_(info) {
        errors.attach(world_.log());
        world_.log().setEcho(false, echo);
        setCurrentSettings(world_, store);
        installPlatformSystems(world_);
        world_.setSceneProvider(std::make_shared<EmptyScenes>());
        GameObject& root = world_.createObject("Sweep");
        world_.dontDestroyOnLoad(root);
        GameObject& canvas = world_.createObject("Canvas", &root);
        canvas.addComponent<Canvas>();
        GameObject& button = world_.createObject("Button", &canvas);
        button.addComponent<UiRect>().setSizeDelta(Vec2(200, 80));
        button.addComponent<Image>();
        button_ = &button.addComponent<Button>();

        GameObject& player = world_.createObject("Player", &root);
        player.setTag("Player");
        player.setPosition(Vec3(-4, 0, 0));
        player_ = &player.addComponent<CharacterController>();

        // Built inactive so that the references are emptied before the component's first hook.
        GameObject& subject = world_.createObject("Subject", &root);
        subject.setActive(false);
        Collider& volume = subject.addComponent<Collider>();
        volume.isTrigger = true;
        volume.size = Vec3(2, 2, 2);
        subject_ = &subject.addComponent(info);
        for (const FieldInfo& field : info.fields) {
            if (!field.isReference) continue;
            ++referenceFields_;
            if (field.ownerOf != nullptr && field.clear) field.clear(field.ownerOf(subject_.get()));
        }
        for (const OperationInfo& op : info.operations) operations_.push_back(&op);
        // The button calls the first operation without an argument through a scene-style binding.
        for (const OperationInfo* op : operations_)
            if (op->argument == ValueKind::None) {
                PersistentCall call;
                call.target = ObjectRef(subject);
                call.component = info.name;
                call.operation = op->name;
                button_->onClick.persistentCalls.push_back(call);
                break;
            }
        subject.setActive(true);
    }

    SweepResult run() {
        SweepResult result;
        result.className = info_.name;
        result.referenceFields = referenceFields_;
        UiSystem* ui = world_.system<UiSystem>();
        const auto deadline = Clock::now() + kTimePerClass;
        // Operations are called once each, spread over the frames between the first and the last tenth.
        const int first = kFrames / 10, span = kFrames * 8 / 10;
        std::size_t nextOperation = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            if (Clock::now() > deadline) {
                result.timedOut = true;
                break;
            }
            while (nextOperation < operations_.size() &&
                   first + static_cast<int>(nextOperation) * span / static_cast<int>(operations_.size()) <= frame) {
                callOperation(*operations_[nextOperation++]);
                ++result.operationsCalled;
            }
            for (int at : kButtonPressFrames)
                if (frame == at && ui && button_.get()) ui->press(button_->gameObject());
            walkPlayer(frame);
            world_.step(kFrame);
            ++result.framesStepped;
        }
        return result;
    }

private:
    void callOperation(const OperationInfo& op) {
        Component* subject = subject_.get();
        if (!subject) return;  // the component destroyed itself: nothing left to call
        const Value argument = neutralArgument(op.argument);
        world_.guarded(*subject, op.name.c_str(), [&] { op.call(*subject, argument); });
    }

    // Back and forth through the trigger volume at the origin: in over frames 0..149, back over 150..299.
    void walkPlayer(int frame) {
        CharacterController* player = player_.get();
        if (!player || !player->isActiveAndEnabled()) return;
        const float step = 8.0f / (kFrames / 2);
        const Vec3 target(frame < kFrames / 2 ? -4 + step * frame : 4 - step * (frame - kFrames / 2), 0, 0);
        player->move(target - player->gameObject().position());
    }

    const ClassInfo& info_;
    World world_;
    Ref<Button> button_;
    Ref<CharacterController> player_;
    Ref<Component> subject_;
    std::vector<const OperationInfo*> operations_;
    int referenceFields_ = 0;
};

class MissingReferenceSweep : public ::testing::Test {
protected:
    void SetUp() override {
        auto opened = SettingsStore::open(dir_.path() / "settings.db");
        ASSERT_TRUE(opened.store) << opened.error;
        store_ = std::move(opened.store);
    }

    reliability::ScratchDirectory dir_{"sweep"};
    std::unique_ptr<SettingsStore> store_;
};

TEST_F(MissingReferenceSweep, EveryClassSurvivesEmptyReferencesAndLogsItsFaults) {
    const bool echo = std::getenv("MG_SWEEP_ECHO") != nullptr;
    std::vector<SweepResult> results;
    std::size_t abstractClasses = 0;
    for (const ClassInfo* info : Registry::global().classes()) {
        if (!info->create) {
            ++abstractClasses;
            continue;
        }
        if (exclusions().count(info->name) != 0) continue;
        SCOPED_TRACE(info->name);
        ErrorCounter errors;
        SweepResult result;
        {
            SweepWorld sweep(*info, store_.get(), errors, echo);
            result = sweep.run();
        }  // the world is torn down inside the count: a fault in a destructor counts too
        result.errorsLogged = errors.count();
        result.firstErrors = errors.first();
        for (const std::string& line : errors.first())
            if (isCaughtFault(line) && !namesObjectAndComponent(line)) result.unplacedFaults.push_back(line);
        store_->deleteAll();
        results.push_back(std::move(result));
    }

    std::cout << fmt::format("{:<28} {:>6} {:>5} {:>7} {:>7}\n", "class", "refs", "ops", "frames", "errors");
    std::size_t withErrors = 0;
    for (const SweepResult& r : results) {
        std::cout << fmt::format("{:<28} {:>6} {:>5} {:>7} {:>7}\n", r.className, r.referenceFields, r.operationsCalled,
                                 r.framesStepped, r.errorsLogged);
        if (r.errorsLogged > 0) ++withErrors;
        EXPECT_FALSE(r.timedOut) << r.className << " took longer than " << kTimePerClass.count() << " s for "
                                 << r.framesStepped << " frames";
        EXPECT_EQ(r.framesStepped, kFrames) << r.className;
        for (const std::string& line : r.unplacedFaults)
            ADD_FAILURE() << r.className << ": a caught fault was logged without its object and component: " << line;
    }
    for (const SweepResult& r : results)
        for (const std::string& line : r.firstErrors) std::cout << "  " << r.className << ": " << line << "\n";
    std::cout << fmt::format("swept {} classes and the probe ({} abstract skipped, {} excluded); {} logged faults\n",
                             results.size() - 1,
                             abstractClasses, exclusions().size(), withErrors);
    RecordProperty("classes_swept", static_cast<int>(results.size()) - 1);
    // The probe: walked into once per pass, each operation called once plus the button's two presses of Poke...
    EXPECT_EQ(probeLog().triggerEnters, 2) << "the player never walked through the trigger";
    EXPECT_EQ(probeLog().pokes, 1 + 3) << "one call and three button presses";
    EXPECT_EQ(probeLog().intCalls, 1) << "an int operation is called once, with 0";
    EXPECT_EQ(probeLog().objectCalls, 1) << "an object operation is called once, with null";
    // ...and its missing reference is logged with the object and component.
    const auto probe = std::find_if(results.begin(), results.end(), [](const SweepResult& r) { return r.className == "SweepProbe"; });
    ASSERT_NE(probe, results.end());
    EXPECT_EQ(probe->errorsLogged, 1u);
    ASSERT_FALSE(probe->firstErrors.empty());
    EXPECT_EQ(probe->firstErrors[0].rfind("Sweep/Subject [SweepProbe] update: missing reference", 0), 0u) << probe->firstErrors[0];
    EXPECT_GT(results.size(), 1u) << "the registry is empty: nothing was swept";
    for (const auto& [name, reason] : exclusions())
        EXPECT_NE(Registry::global().find(name), nullptr) << "excluded class " << name << " is no longer registered";
}

}  // namespace
}  // namespace mg
