#pragma once
// The authored list of a level's objectives, in play order.
#include "platform/core/component.h"

#include <string>
#include <vector>

namespace mg {

class ObjectiveManager : public Component {
public:
    struct Objectives {
        std::string ObjectiveName;         // compared exactly by reporters
        std::string ObjectiveDescription;  // shown in the HUD objective list
        float ObjectiveTime = 0;           // seconds; 0 or less reads as 0
        bool ObjectiveStatus = false;      // carried, never used

        static const char* structName() { return "ObjectiveManager.Objectives"; }
        static void describe(StructBuilder<Objectives>& b);
    };

    std::vector<Objectives> objectives;

    // Out of range (or an absent name): logs "No Objective Found" and returns "" / 0.
    std::string getObjectiveName(int ObjectiveValue) const;
    std::string getObjectiveDescription(int ObjectiveValue) const;
    float getObjectiveTime(int ObjectiveValue) const;
    void setObjective(int ObjectiveValue, const std::string& Name, const std::string& Descrition, float time);
    int getObjectivesCount() const { return static_cast<int>(objectives.size()); }

    static void reflect(ClassBuilder<ObjectiveManager>& c);

private:
    const Objectives* entry(int index) const;
};

}  // namespace mg
