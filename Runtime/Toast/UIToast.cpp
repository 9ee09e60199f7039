/*
 * Runs a toast's life as one sequence built in Start: 0.3 + 1.5 + 0.3 = 2.1 seconds, then a
 * callback that removes the object. Destroy ends it early.
 */
#include "Runtime/Toast/UIToast.h"

#include "Engine/Core/Guard.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"

namespace Kelvo {

void UIToast::SetLabel(const std::string& text) {
    if (Engine::Text* t = label.Get()) t->SetText(text);
}

void UIToast::Start() {
    Engine::CanvasGroup* group = canvas.Get();
    // Without a group no sequence is made, so the toast stays until Destroy is called.
    if (!group) {
        Engine::Log::Error("UIToast: {} has no canvas group to fade", Name());
        return;
    }
    // A Ref rather than a raw pointer, so the callback finds nothing if the object has already
    // gone.
    Engine::Ref<Engine::SceneObject> self(GetObject());
    tween = Engine::Sequence::Create()
                .Append(Engine::Tweens::Fade(group, 1, kFadeIn))
                .AppendInterval(kStay)
                .Append(Engine::Tweens::Fade(group, 0, kFadeOut))
                .AppendCallback([self] {
                    if (Engine::SceneObject* o = self.Get()) {
                        o->SetParent(nullptr, true);
                        Engine::Destroy(o);
                    }
                })
                .SetTarget(this)
                .SetUnscaled(true);
}

void UIToast::Destroy() {
    Engine::Guard("UIToast.Destroy", [&] {
        // Copied first, because the member belongs to the component being destroyed.
        Engine::Sequence running = tween;
        Engine::Destroy(GetObject());
        running.Kill(false);
    });
}

} // namespace Kelvo
