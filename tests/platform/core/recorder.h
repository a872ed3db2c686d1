#pragma once
// Test fixture: a component that writes every hook it receives into a shared journal, so tests can compare the
// exact order of lifecycle calls against a table.
#include "platform/core/world.h"

#include <string>
#include <vector>

namespace mg::test {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// The label a Recorder takes when it is constructed (its created step may run inside addComponent).
inline std::string& nextLabel() {
    static std::string l = "r";
    return l;
}

class Recorder : public Component {
public:
    std::string label = nextLabel();
    bool logUpdates = true;

    void onCreated() override { note("created"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override {
        if (logUpdates) note("update");
    }
    void lateUpdate() override {
        if (logUpdates) note("late");
    }
    void onDestroy() override { note("destroy"); }
    void note(const std::string& what) { journal().push_back(label + ":" + what); }

    static void reflect(ClassBuilder<Recorder>& c) { c.field("label", &Recorder::label); }
};

inline Recorder& addRecorder(GameObject& o, std::string label) {
    nextLabel() = std::move(label);
    return o.addComponent<Recorder>();
}

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace mg::test
