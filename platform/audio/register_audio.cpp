#include "platform/audio/register_audio.h"

#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"

namespace mg {

void registerAudioTypes() {
    Registry::global().registerModule("audio", [](Registry& r) {
        // Registering again would replace class entries that live components still point to.
        MG_REGISTER(r, AudioSource);
    });
}

}  // namespace mg
