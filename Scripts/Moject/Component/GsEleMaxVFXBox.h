#pragma once
#include "Scripts/Moject/Component/GsEleMaxVFX.h"

namespace Engine {
class ParticleSystemRenderer;
class SpriteRenderer;
} // namespace Engine

namespace Tidewold {

// The glow of a box or crystal item: a halo disc and sparkles behind the icon, sparkles in front.
class GsEleMaxVFXBox : public GsEleMaxVFX {
public:
    Engine::Ref<Engine::ParticleSystemRenderer> front1;
    Engine::Ref<Engine::ParticleSystemRenderer> front2;
    Engine::Ref<Engine::ParticleSystemRenderer> back1;
    Engine::Ref<Engine::SpriteRenderer> back2;

protected:
    void SortAround(int layer, int order) override;
};

} // namespace Tidewold
