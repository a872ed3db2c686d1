/*
 * Reads and edits the objective list by zero-based index. The three getters go through entry(),
 * which turns an index outside the list into null, and they answer a missing entry and an unset
 * value alike, with a log line and an empty result. Callers therefore can't tell the two cases
 * apart from the result.
 */
#include "mission/objective_manager.h"

#include "platform/core/log.h"

namespace mg {

void ObjectiveManager::Objectives::describe(StructBuilder<Objectives>& b) {
    b.field("ObjectiveName", &Objectives::ObjectiveName)
        .field("ObjectiveDescription", &Objectives::ObjectiveDescription)
        .field("ObjectiveTime", &Objectives::ObjectiveTime)
        .field("ObjectiveStatus", &Objectives::ObjectiveStatus);
}

void ObjectiveManager::reflect(ClassBuilder<ObjectiveManager>& c) { c.field("objectives", &ObjectiveManager::objectives); }

const ObjectiveManager::Objectives* ObjectiveManager::entry(int index) const {
    // Negative indices are outside the level flow; they read as missing rather than out of bounds.
    if (index < 0 || index >= getObjectivesCount()) return nullptr;
    // Points into the vector, so it is valid only until the list is resized.
    return &objectives[static_cast<std::size_t>(index)];
}

std::string ObjectiveManager::getObjectiveName(int ObjectiveValue) const {
    const Objectives* o = entry(ObjectiveValue);
    if (!o || o->ObjectiveName.empty()) {
        debugLog("No Objective Found");
        return "";
    }
    return o->ObjectiveName;
}

std::string ObjectiveManager::getObjectiveDescription(int ObjectiveValue) const {
    const Objectives* o = entry(ObjectiveValue);
    if (!o || o->ObjectiveDescription.empty()) {
        debugLog("No Objective Found");
        return "";
    }
    return o->ObjectiveDescription;
}

float ObjectiveManager::getObjectiveTime(int ObjectiveValue) const {
    const Objectives* o = entry(ObjectiveValue);
    // The negated comparison also catches NaN, which a plain "<= 0" test would let through.
    if (!o || !(o->ObjectiveTime > 0)) {
        debugLog("No Objective Found");
        return 0;
    }
    return o->ObjectiveTime;
}

// Replaces an existing entry and does not grow the list; an index outside it is ignored without a
// log line. Values are stored as given, so a time of -5 is kept here but read back as 0.
void ObjectiveManager::setObjective(int ObjectiveValue, const std::string& Name, const std::string& Descrition, float time) {
    if (ObjectiveValue < 0 || ObjectiveValue >= getObjectivesCount()) return;
    auto& o = objectives[static_cast<std::size_t>(ObjectiveValue)];
    o.ObjectiveName = Name;
    o.ObjectiveDescription = Descrition;
    o.ObjectiveTime = time;
}

}  // namespace mg
