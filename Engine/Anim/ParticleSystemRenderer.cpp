/*
 * Queues one square sprite per particle, placed by the object's transform and sized and coloured
 * by its ParticleSystem.
 */
#include "Engine/Anim/ParticleSystemRenderer.h"

#include "Engine/Anim/ParticleSystem.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/RenderQueue.h"
#include "Engine/Render/SpriteLibrary.h"

namespace Engine {

void ParticleSystemRenderer::Draw(RenderQueue& queue) {
    auto* ps = GetComponent<ParticleSystem>();
    if (!ps || ps->Particles().empty()) return;
    SpritePtr sprite = SpriteLibrary::Get(Sprite);
    if (!sprite) return;
    const Affine m = GetTransform()->LocalToWorld();
    for (const auto& p : ps->Particles()) {
        float s = ps->SizeOf(p);
        // Centres the square on the particle: size 0.2 at (1, 1) covers 0.9 to 1.1 on both axes.
        Rect local(p.Position.x - s * 0.5f, p.Position.y - s * 0.5f, s, s);
        queue.AddSprite(*sprite, Material::Default, m, local, ps->ColorOf(p));
    }
}

} // namespace Engine
