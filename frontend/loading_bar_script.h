#pragma once
// The loading screen: loads the gameplay scene "1" in the background and fills the bar with three times the
// reported progress (full once a third of the load is reported).
#include "platform/core/component.h"
#include "platform/ui/graphic.h"

namespace mg {

// The bar's fill for a load progress: 3 x progress, at most 1.
float loadingBarFill(float progress);

class LoadingBarScript : public Component {
public:
    static void reflect(ClassBuilder<LoadingBarScript>& c);

    void start() override;
    // Starts another load of the gameplay scene.
    void LoadButton();
    Routine LoadScene();

    Ref<Image> loadingbar;
    Ref<Text> m_Text;  // shown on the loading screen; not written here
};

}  // namespace mg
