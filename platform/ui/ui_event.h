#pragma once
// UI events (a button's onClick, a dropdown's onValueChanged...): the bindings authored in the scene, called by
// name through the registry, followed by listeners that game code adds at run time.
//
// Listeners are kept for good (duplicates act once each) until removeAllListeners(). Each one belongs to an owner
// component: once the owner is destroyed (or its destruction is requested) the listener is skipped, so it never
// acts on a destroyed component. A listener added while the event is being delivered acts from the next delivery.
#include "platform/core/binding.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mg {

template <class... A>
class UiEventOf {
    static_assert(sizeof...(A) <= 1, "UI events carry at most one value");

public:
    using Listener = std::function<void(A...)>;

    std::vector<PersistentCall> persistentCalls;

    UiEventOf() = default;
    // A copy (an instantiated template) takes the authored bindings only.
    UiEventOf(const UiEventOf& other) : persistentCalls(other.persistentCalls) {}
    UiEventOf& operator=(const UiEventOf& other) {
        persistentCalls = other.persistentCalls;
        listeners_.clear();
        return *this;
    }

    void addListener(Component& owner, Listener listener) { listeners_.push_back({Ref<Component>(owner), std::move(listener)}); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // The bindings in order, then the listeners present when the delivery began.
    void invoke(Component& source, const char* eventName, A... args) {
        World& world = source.world();
        const std::string where = source.describe() + " " + eventName;
        std::optional<Value> value;
        if constexpr (sizeof...(A) == 1) value = Value(args...);
        const std::vector<PersistentCall> calls = persistentCalls;
        for (const PersistentCall& call : calls) callPersistent(call, value ? &*value : nullptr, world, where);
        const std::vector<Entry> listeners = listeners_;
        for (const Entry& entry : listeners) {
            Component* owner = entry.owner.get();
            if (!owner || owner->isDestroyRequested()) continue;
            world.guarded(*owner, eventName, [&] { entry.listener(args...); });
        }
    }

    // Logs one line per binding that cannot be called (at creation, so that authoring mistakes show early).
    void reportProblems(const Component& source, const char* eventName) const {
        std::optional<Value> sample;
        if constexpr (sizeof...(A) == 1) sample = Value((A{})...);
        for (const PersistentCall& call : persistentCalls) {
            const std::string problem = bindingProblem(call, sample ? &*sample : nullptr);
            if (!problem.empty()) source.log().error(source.describe() + " " + eventName + ": " + problem);
        }
    }

private:
    struct Entry {
        Ref<Component> owner;
        Listener listener;
    };
    std::vector<Entry> listeners_;
};

using UiEvent = UiEventOf<>;

// In a scene an event is written as its list of bindings.
template <class... A>
struct FieldTraits<UiEventOf<A...>, void> {
    static constexpr FieldKind kind = FieldKind::List;
    using Element = PersistentCall;
    static std::vector<PersistentCall>& items(UiEventOf<A...>& v) { return v.persistentCalls; }
    static const char* typeName() { return "event"; }
    static void remap(void* v, const RefRemap& m) {
        FieldTraits<std::vector<PersistentCall>>::remap(&static_cast<UiEventOf<A...>*>(v)->persistentCalls, m);
    }
};

// Bindings hold object references: a copied template's bindings point into the copy.
template <class... A>
struct IsRefField<UiEventOf<A...>> : std::true_type {};

}  // namespace mg
