/*
 * Turns a live World into plain lines of text without changing it. inspectorLines puts the whole
 * page together from the objective, the settings and the object tree, and gives each line a depth
 * for its indentation. saveFailureNotice stands apart from that page and can be asked for on its
 * own. Game classes are reached by name through the registry, so a game without the expected class
 * or field gets a fallback text instead of an error.
 */
#include "app/window/debug_overlay_model.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/scene/field_json.h"
#include "platform/math/mathf.h"
#include "platform/store/current_settings.h"
#include "platform/store/settings_store.h"
#include "platform/store/store_system.h"

#include <fmt/format.h>

#include <climits>

namespace mg {
namespace {

// Field values are only read here; references are written as the referenced object's path.
class PathContext : public FieldContext {
public:
    GameObject* objectById(std::string_view) override { return nullptr; }
    Component* componentById(std::string_view, const ClassInfo&) override { return nullptr; }
    std::string idOf(const GameObject* o) override { return o ? o->path() : std::string(); }
    std::string idOf(const Component* c) override { return c ? c->gameObject().path() : std::string(); }
};

// Gives nothing when the class has no such field or the field has no ownerOf, so callers treat a
// missing field like an unusable value. ownerOf turns the component into the object that
// writeField reads the field from.
std::optional<Json> readField(Component& c, const ClassInfo& info, const char* name) {
    const FieldInfo* f = info.field(name);
    if (!f || !f->ownerOf) return std::nullopt;
    PathContext ctx;
    return writeField(*f, f->ownerOf(&c), ctx);
}

const char* const kSettingKeys[] = {"openlevel", "key", "MoneyAmount", "char", "clowns", "uniform", "newTop"};

}  // namespace

std::string objectiveSummary(const World& world) {
    const ClassInfo* info = Registry::global().find("LevelManager");
    if (!info) return "Objective: (no LevelManager class in this game)";
    Component* manager = nullptr;
    world.visit([&](GameObject& o) {
        // False keeps the walk from going below this object. Once a manager is found every later
        // visit ends here, so the first enabled one on an active object wins and a disabled one is
        // passed over.
        if (manager || !o.activeInHierarchy()) return false;
        if (Component* c = o.getComponent(*info); c && c->enabled()) manager = c;
        return !manager;
    });
    if (!manager) return "Objective: (no level running)";
    const auto name = readField(*manager, *info, "ObjectiveName");
    const auto timer = readField(*manager, *info, "ObjectiveTimer");
    std::string text = "Objective: ";
    // A missing field, a value that is no string and an empty string all read as "(none)".
    text += name && name->is_string() && !name->get<std::string>().empty() ? name->get<std::string>() : "(none)";
    if (timer && timer->is_number()) text += "  (" + fixed2(timer->get<float>()) + " s left)";
    return text;
}

std::string saveFailureNotice(const World& world) {
    const StoreSystem* system = world.system<StoreSystem>();
    if (!system || !system->savingFails()) return {};
    // The store's text is "<file>: cannot save N changes (kept for the next save): <cause>"; the player needs the
    // cause and the file.
    const std::string& error = system->lastResult().error;
    return "Progress is not being saved (retrying): " + error;
}

std::vector<std::string> settingsSummary(const World& world) {
    std::vector<std::string> lines;
    for (const char* key : kSettingKeys) {
        if (!settings::hasKey(world, key)) {
            lines.push_back(std::string(key) + " = (not saved)");
            continue;
        }
        // The store answers a read of another type with the default: a default no stored value takes tells the type.
        const std::string sentinel = "\x01";
        // The order is string, int, then float. For a stored int 3 the string read returns the
        // sentinel and the int read returns 3; for a stored float both return their defaults and
        // the last branch prints it.
        if (const std::string s = settings::getString(world, key, sentinel); s != sentinel) {
            lines.push_back(fmt::format("{} = \"{}\"", key, s));
        } else if (const int i = settings::getInt(world, key, INT_MIN); i != INT_MIN) {
            lines.push_back(fmt::format("{} = {}", key, i));
        } else {
            lines.push_back(fmt::format("{} = {}", key, settings::getFloat(world, key)));
        }
        // The inspector shows the game's value; one that has not reached the disk says so.
        const SettingsStore* store = currentSettings(world);
        const StoredValue* onDisk = store ? store->committedValue(key) : nullptr;
        const StoredValue* held = store ? store->heldValue(key) : nullptr;
        // Marks a value the disk lacks or holds differently: with 3 committed and 4 held, the line
        // ends as "openlevel = 4  (not saved yet)".
        if (held && (!onDisk || !(*onDisk == *held))) lines.back() += "  (not saved yet)";
    }
    return lines;
}

std::vector<InspectorLine> objectTree(const World& world) {
    std::vector<InspectorLine> lines;
    world.visit([&](GameObject& o) {
        if (!o.activeInHierarchy()) return false;
        int depth = 0;
        // Counts the parents up to the root: a root object gets 0, its grandchild 2.
        for (const GameObject* p = o.parent(); p; p = p->parent()) ++depth;
        std::string text = o.name();
        if (!o.components().empty()) {
            text += "  [";
            bool first = true;
            for (const auto& c : o.components()) {
                text += (first ? "" : ", ") + c->className() + (c->enabled() ? "" : " (off)");
                first = false;
            }
            text += "]";
        }
        lines.push_back({depth, std::move(text)});
        return true;
    });
    return lines;
}

std::vector<InspectorLine> inspectorLines(const World& world) {
    std::vector<InspectorLine> lines;
    lines.push_back({0, fmt::format("Scene \"{}\"  frame {}  time {} s", world.activeSceneName(), world.frameCount(),
                                    fixed2(static_cast<float>(world.time().time)))});
    lines.push_back({0, objectiveSummary(world)});
    lines.push_back({0, "Settings:"});
    for (auto& s : settingsSummary(world)) lines.push_back({1, std::move(s)});
    lines.push_back({0, "Objects (F2: collider outlines):"});
    // One level deeper than in the tree itself, so that root objects sit under their heading.
    for (auto& l : objectTree(world)) lines.push_back({l.depth + 1, std::move(l.text)});
    return lines;
}

}  // namespace mg
