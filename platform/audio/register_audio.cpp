#include "platform/audio/register_audio.h"

#include "platform/audio/audio_source.h"

namespace mg {

void registerAudioTypes() {
    // Registering again would replace class entries that live components still point to.
    static bool done = false;
    if (done) return;
    done = true;
    Registry::global().add<AudioSource>("AudioSource");
}

}  // namespace mg
