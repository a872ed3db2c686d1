/*
 * Loads a scene from a coroutine that wakes once per frame to copy the load's progress into the
 * bar. start and LoadButton each start their own run of it.
 */
#include "frontend/loading_bar_script.h"

#include "platform/core/world.h"

#include <fmt/format.h>

#include <algorithm>

namespace mg {

// A progress of 0.2 fills 0.6 of the bar; 0.5 would give 1.5 and is capped at 1.
float loadingBarFill(float progress) { return std::min(1.0f, 3.0f * progress); }

void LoadingBarScript::reflect(ClassBuilder<LoadingBarScript>& c) {
    c.field("loadingbar", &LoadingBarScript::loadingbar)
        .field("m_Text", &LoadingBarScript::m_Text)
        .op("LoadButton", &LoadingBarScript::LoadButton)
        .op("LoadScene", &LoadingBarScript::LoadScene);
}

void LoadingBarScript::start() { startRoutine(LoadScene()); }

void LoadingBarScript::LoadButton() { startRoutine(LoadScene()); }

Routine LoadingBarScript::LoadScene() {
    co_await nextFrame();
    const std::shared_ptr<AsyncLoad> load = world().loadSceneAsync("1");
    load->allowSceneActivation = true;
    debugLog(fmt::format("Pro :{}", load->progress));
    while (!load->isDone) {
        // The reference is looked up again each frame; when it is empty the drawing is skipped and
        // the wait goes on.
        if (Image* bar = loadingbar.get()) bar->setFillAmount(loadingBarFill(load->progress));
        co_await nextFrame();
    }
}

}  // namespace mg
