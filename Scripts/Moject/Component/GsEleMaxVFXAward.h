#pragma once
#include "Scripts/Moject/Component/GsEleMaxVFX.h"

namespace Engine {
class ParticleSystemRenderer;
}

namespace Tidewold {

// The glow of a reward item: two sparkle layers in front of the icon.
class GsEleMaxVFXAward : public GsEleMaxVFX {
public:
    Engine::Ref<Engine::ParticleSystemRenderer> front1;
    Engine::Ref<Engine::ParticleSystemRenderer> front2;

protected:
    void SortAround(int layer, int order) override;
};

} // namespace Tidewold
