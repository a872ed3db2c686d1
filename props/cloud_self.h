#pragma once
// cloud_self: one cloud of a cloud_behav field (its parent). When it starts it reseeds the shared random numbers
// from the engine's clock, takes a random size (900 to 2499) and turn (1 to 269 about z) for its particles; every
// frame it drifts in its own axes by `speed` along x (per frame, as the sky was tuned) and by `speed` × frame time
// along z, and once outside the field's box it removes itself and frees its place in the field.
#include "platform/core/component.h"
#include "props/prop_support.h"

namespace mg {

class ParticleSystem;
class cloud_behav;

class cloud_self : public Component {
public:
    static void reflect(ClassBuilder<cloud_self>& c);

    void start() override;
    void update() override;

    float speed = 0.1f;
    Ref<cloud_behav> cld_behav;
    Ref<ParticleSystem> prt_sys;

private:
    props::MissingOnce missing_;
};

}  // namespace mg
