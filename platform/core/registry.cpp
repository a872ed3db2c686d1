/*
 * Stores the registered class descriptions and answers lookups by name and by type. Registration
 * goes through insert, which fills both indexes, until freeze closes the registry and hands it to
 * the freeze steps. From then on refuseIfFrozen turns each further registration into an exception.
 * The name helpers serve error messages, and classInfoOf also covers types that were never
 * registered, through a separate locked table.
 */
#include "platform/core/registry.h"

#include "platform/core/binding.h"
#include "platform/core/component.h"

#include <algorithm>
#include <cxxabi.h>
#include <mutex>
#include <stdexcept>

namespace mg {

Registry& Registry::global() {
    static Registry r;
    return r;
}

void Registry::registerModule(std::string_view module, const std::function<void(Registry&)>& registerClasses) {
    if (modules_.contains(module)) return;
    if (frozen_) {
        // The module's first class names itself in the refusal; a module that adds nothing is named instead.
        registerClasses(*this);
        // Always throws here because the registry is frozen, so a refused module is never
        // recorded.
        refuseIfFrozen("module \"" + std::string(module) + "\"");
    }
    // Recorded before the callback runs, so a nested request for the same module returns at once
    // instead of recursing.
    modules_.emplace(module);
    registerClasses(*this);
}

void Registry::addFreezeStep(std::string name, std::function<void(const Registry&)> step) {
    refuseIfFrozen("freeze step " + name);
    freezeSteps_.emplace_back(std::move(name), std::move(step));
}

void Registry::freeze() {
    if (frozen_) return;
    // The engine's own value struct: the scene loader reads bindings whether or not a registered class has one.
    if (this == &global()) (void)fieldTypeOf<PersistentCall>();
    // Set before the steps run: a step that tries to register something is refused, so the step
    // list cannot grow while it is being walked, and a step that calls freeze again returns
    // immediately.
    frozen_ = true;
    for (const auto& [name, step] : freezeSteps_) step(*this);
}

void Registry::refuseIfFrozen(std::string_view what) const {
    if (!frozen_) return;
    throw std::logic_error("cannot register " + std::string(what) +
                           ": the class registry is frozen once the first World exists; register every class before");
}

ClassInfo& Registry::insert(std::unique_ptr<ClassInfo> info) {
    refuseIfFrozen("class " + info->name);
    // A class registered again is updated in place: live components keep pointing at the same entry.
    if (auto it = byName_.find(info->name); it != byName_.end()) {
        ClassInfo& existing = *it->second;
        // The same name may come back with a different C++ type; without the erase the old type
        // would still lead to this entry.
        byType_.erase(existing.type);
        // Assigns into the existing object, so its address, held by `classes_` and both indexes,
        // stays the same and its place in the registration order is kept.
        existing = std::move(*info);
        byType_[existing.type] = &existing;
        return existing;
    }
    // Taken before the move empties `info`. The entry lives on the heap, so the pointer survives
    // growth of `classes_`.
    ClassInfo* raw = info.get();
    classes_.push_back(std::move(info));
    byName_[raw->name] = raw;
    byType_[raw->type] = raw;
    return *raw;
}

const ClassInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ClassInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> Registry::classes() const {
    std::vector<const ClassInfo*> out;
    for (const auto& c : classes_) out.push_back(c.get());
    return out;
}

std::vector<std::string> Registry::classNames() const {
    std::vector<std::string> out;
    for (const auto& c : classes_) out.push_back(c->name);
    return out;
}

// The result points into `fields`, so it holds only until that list changes.
const FieldInfo* ClassInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* ClassInfo::operation(std::string_view n) const {
    for (const auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

// Compares entries by address, starting with the class itself, so a class counts as its own kind.
bool ClassInfo::isA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == &other) return true;
    return false;
}

bool ClassInfo::callsLater(std::string_view operation) const {
    return std::find(laterCalls.begin(), laterCalls.end(), operation) != laterCalls.end();
}

// Runs after the class has described itself, when inherited and own operations are both in the
// list; earlier, a valid name could be missing.
void checkLaterCalls(const ClassInfo& info) {
    for (const std::string& later : info.laterCalls) {
        if (info.operation(later)) continue;
        std::vector<std::string> names;
        for (const OperationInfo& op : info.operations) names.push_back(op.name);
        const std::string near = nearestName(later, names);
        throw std::logic_error(info.name + " calls \"" + later + "\" later but has no such operation" +
                               (near.empty() ? std::string() : " (did you mean \"" + near + "\"?)"));
    }
}

const FieldInfo* StructInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

// Levenshtein distance ignoring case, keeping only two rows of the table: "cat" to "Cart" is 1,
// one insertion. With an empty `a` the loop is skipped and the first row already holds the answer,
// the length of `b`.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> prev(b.size() + 1), cur(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) prev[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The cast matters: std::tolower is undefined for negative values, which a plain char
            // can hold.
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
            // The cheapest of dropping a character of `a`, inserting one of `b`, or matching or
            // replacing the pair.
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (same ? 0 : 1)});
        }
        // The finished row becomes `prev`, which is why the result is read from there after the
        // loop.
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

std::string nearestName(std::string_view name, const std::vector<std::string>& candidates) {
    std::string best;
    // One more than the largest accepted distance, since the test below is strict. Names under 9
    // characters allow 2 edits; a 12-character name starts at 5 and allows 4. On a tie the earlier
    // candidate stays.
    std::size_t bestDistance = std::max<std::size_t>(2, name.size() / 3) + 1;
    for (const auto& c : candidates) {
        const std::size_t d = editDistance(name, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

const ClassInfo* classInfoFor(const std::type_info& type) { return Registry::global().find(std::type_index(type)); }

const ClassInfo& classInfoOf(const std::type_info& type, const char* fallbackName) {
    // Asked first on each call, so a registered entry takes precedence over a fallback made
    // earlier for the same type.
    if (const ClassInfo* info = classInfoFor(type)) return *info;
    // Unregistered classes (test fixtures) get a minimal entry under their demangled name.
    // Entries are never removed or changed once made, so a reference handed out stays valid without the lock.
    static std::mutex fallbackLock;
    // Holds pointers so that entries keep their address when the map rehashes. These entries stay
    // outside the Registry, so find and classes do not see them.
    static std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> fallback;
    const std::lock_guard<std::mutex> guard(fallbackLock);
    auto& slot = fallback[std::type_index(type)];
    if (!slot) {
        slot = std::make_unique<ClassInfo>();
        int status = 0;
        char* demangled = abi::__cxa_demangle(fallbackName, nullptr, nullptr, &status);
        // When demangling fails the raw name is used as it is.
        slot->name = status == 0 && demangled ? demangled : fallbackName;
        // __cxa_demangle allocates its result with malloc, and the name has been copied by now;
        // freeing null after a failure does nothing.
        std::free(demangled);
        slot->type = std::type_index(type);
    }
    return *slot;
}

}  // namespace mg
