#pragma once
// What the inspector shows, as lines of text: the scene and clock, the current objective and its countdown
// (read through the registry from the LevelManager component, whatever game is loaded), the saved settings the
// levels use, and the tree of active objects with their components.
#include <string>
#include <vector>

namespace mg {

class World;

struct InspectorLine {
    int depth = 0;  // indentation level in the object tree
    std::string text;
};

// "Objective: Find the key  (12.5 s left)", or says that there is none.
std::string objectiveSummary(const World& world);
// One line per settings key: "openlevel = 3", "char = \"girl\"", "newTop = (not saved)".
std::vector<std::string> settingsSummary(const World& world);
// Active objects in hierarchy order: "Name  [Component, Component]".
std::vector<InspectorLine> objectTree(const World& world);
// The notice the window keeps on screen while the progress is not being saved (a full or read-only disk, the save
// file gone, another program holding its lock): "Progress is not being saved: <why>". Empty while saving works.
std::string saveFailureNotice(const World& world);
// Everything above, headed by the scene's name, frame and time.
std::vector<InspectorLine> inspectorLines(const World& world);

}  // namespace mg
