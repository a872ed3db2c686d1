#pragma once
// Test fixture for the animation, audio and render modules: a world with their systems installed, and helpers
// to build components the way the scene loader does (fields set on an inactive object, then activated).
#include "platform/anim/animation_system.h"
#include "platform/anim/register_anim.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/register_audio.h"
#include "platform/core/world.h"
#include "platform/render/register_render.h"
#include "platform/render/render_settings.h"
#include "platform/scene/field_json.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace mg::test {

constexpr float kFrame = 1.0f / 60.0f;

inline void registerMediaTypes() {
    registerAnimTypes();
    registerAudioTypes();
    registerRenderTypes();
}

class MediaTest : public ::testing::Test {
protected:
    MediaTest() {
        installAnimation(world);
        installAudio(world);
        installRender(world);
    }

    void frames(int count) { world.stepFrames(count, kFrame); }

    // A component whose fields are set by `setup` before its object is first active, as a loaded scene has it.
    template <class T>
    T& authored(const std::string& name, const std::function<void(T&)>& setup, GameObject* parent = nullptr) {
        GameObject& o = world.createObject(name, parent);
        o.setActive(false);
        T& c = o.addComponent<T>();
        setup(c);
        o.setActive(true);
        return c;
    }

    World world;
};

// Scenes registered in code: each builds its roots staged, as the content loader does.
class CodeScenes : public SceneProvider {
public:
    using Builder = std::function<void(World&)>;
    void add(std::string name, Builder build) { scenes_[std::move(name)] = std::move(build); }
    bool exists(std::string_view name) const override { return scenes_.count(std::string(name)) > 0; }
    std::string build(World& world, std::string_view name) override {
        scenes_.at(std::string(name))(world);
        return {};
    }

private:
    std::map<std::string, Builder> scenes_;
};

// Reads the JSON object `fields` into component `c` through the registry, as the scene loader does.
inline void readFields(Component& c, const Json& fields) {
    NoReferences ctx;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* f = c.classInfo().field(it.key());
        if (!f) throw FieldError("no field " + it.key());
        try {
            readField(*f, f->ownerOf(&c), it.value(), ctx);
        } catch (const FieldError& e) {
            throw e.within(it.key());
        }
    }
}

}  // namespace mg::test
