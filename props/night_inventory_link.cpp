/*
 * Reads another component purely through reflection. liveNightInventory() finds it by class name,
 * and the two lookups pass a field name to referenceOf(), which pulls out the stored handle and
 * resolves it to an object or a component. A missing class, field or target ends in null at each
 * stage, so callers need only test the result.
 */
#include "props/night_inventory_link.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/selectable.h"

namespace mg::props {

namespace {

// Reads the handle a reference field holds: the field's remap hands every handle it holds to the remapper, which
// keeps it and gives it back unchanged.
class HandleReader : public RefRemap {
public:
    HandleId map(HandleId id) const override {
        // Only the first handle is kept, should a field hand over several.
        if (!found_) {
            read_ = id;
            found_ = true;
        }
        return id;
    }
    HandleId read() const { return read_; }

private:
    // Mutable because map() is const in the base class, yet has to record what it saw.
    mutable HandleId read_{};
    mutable bool found_ = false;
};

const FieldInfo* referenceField(const Component& inventory, std::string_view field) {
    const FieldInfo* info = inventory.classInfo().field(field);
    // A plain value field, or one without an owner accessor, is treated like a field that does not
    // exist.
    return info && info->isReference && info->ownerOf ? info : nullptr;
}

// The object or the component the field refers to (one of them null).
std::pair<GameObject*, Component*> referenceOf(const Component& inventory, std::string_view field) {
    const FieldInfo* info = referenceField(inventory, field);
    if (!info) return {nullptr, nullptr};
    HandleReader reader;
    // remap() needs a writable owner, hence the cast; the reader returns every handle as it came,
    // so the inventory keeps its values.
    info->remap(info->ownerOf(const_cast<Component*>(&inventory)), reader);
    if (info->typeName == "object") return {ObjectRef::fromId(reader.read()).get(), nullptr};
    if (info->typeName == "component") return {nullptr, Ref<Component>::fromId(reader.read()).get()};
    return {nullptr, nullptr};
}

}  // namespace

Component* liveNightInventory(World& world) {
    const ClassInfo* info = Registry::global().find("inventory");
    if (!info) return nullptr;
    Component* found = nullptr;
    world.visit([&](GameObject& o) {
        // The `found` test keeps the first match even if the walk calls again after a false. An
        // inventory on an inactive object is passed over.
        if (found || !o.activeInHierarchy()) return false;
        found = o.getComponent(*info);
        return !found;
    });
    return found;
}

GameObject* inventoryObject(const Component& inventory, std::string_view field) {
    auto [object, component] = referenceOf(inventory, field);
    if (component) return &component->gameObject();
    return object;
}

Selectable* inventoryButton(const Component& inventory, std::string_view field) {
    auto [object, component] = referenceOf(inventory, field);
    // A component that is not a Selectable gives null here; its object is not searched for one.
    if (component) return dynamic_cast<Selectable*>(component);
    return object ? object->getComponent<Selectable>() : nullptr;
}

}  // namespace mg::props
