#pragma once
// Plain polymorphic objects for the frame-step baseline. The two derived classes are defined in their own
// translation units (plain_worker_a.cpp, plain_worker_b.cpp) and only reachable through makePlainWorker, so the
// benchmark that calls them sees nothing but the base class and must make a real indirect call per object.
#include <memory>

namespace mg::bench {

struct PlainWorker {
    virtual ~PlainWorker() = default;
    virtual void update() = 0;
    int ticks = 0;
};

// kind 0 or 1: one of the two derived classes.
std::unique_ptr<PlainWorker> makePlainWorker(int kind);

}  // namespace mg::bench
