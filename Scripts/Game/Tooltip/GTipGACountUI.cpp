/*
 * Draws a row of use segments and blinks the last one still left. Show stops the running blink
 * first, then resets the segments, and only then starts a new fade. That fade carries this
 * component as its id, which is how Show, Hide and OnDestroy find it again.
 */
#include "Scripts/Game/Tooltip/GTipGACountUI.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Image.h"
#include "Runtime/UI/ToggleImage.h"

namespace Tidewold {

namespace {

constexpr float BlinkAlpha = 0.5f;
constexpr float BlinkTime = 1;

// Prefers the image the toggle itself refers to and falls back to one on the toggle's own object;
// the result can be null, so callers check it.
Engine::Image* ImageOf(Kelvo::ToggleImage* toggle) {
    if (Engine::Image* img = toggle->img.Get()) return img;
    return toggle->GetObject()->GetComponent<Engine::Image>();
}

} // namespace

void GTipGACountUI::Show(Goods*, int total, int remain) {
    GetObject()->SetActive(true);
    Engine::Tweens::KillById(this);
    Engine::Color color = Engine::Color::White();
    bool colorTaken = false;
    for (int i = 0; i < static_cast<int>(progress.size()); ++i) {
        Kelvo::ToggleImage* toggle = progress[i].Get();
        if (!toggle) continue;
        toggle->GetObject()->SetActive(i < total);
        if (i >= total) continue;
        toggle->SetIsOn(false);
        Engine::Image* img = ImageOf(toggle);
        if (!img) continue;
        // The first image found lends its colour to the whole row. Alpha goes back to 1 because a
        // killed fade can leave a segment half transparent.
        if (!colorTaken) {
            color = img->GetColor();
            colorTaken = true;
        }
        // The image is switched, not its object: the segment's back stays in its place.
        img->SetEnabled(i < remain);
        img->SetColor(color.WithAlpha(1));
    }
    if (remain <= 0 || remain > static_cast<int>(progress.size())) return;
    // With total 5 and remain 3, segments 0 to 4 are active, images 0 to 2 are enabled and segment
    // 2 blinks.
    Kelvo::ToggleImage* next = progress[remain - 1].Get();
    if (!next) return;
    next->SetIsOn(true);
    if (Engine::Image* img = ImageOf(next))
        Engine::Tweens::Fade(img, BlinkAlpha, BlinkTime).SetLoops(-1, Engine::LoopType::Yoyo).SetId(this);
}

void GTipGACountUI::Hide() {
    GetObject()->SetActive(false);
    Engine::Tweens::KillById(this);
}

void GTipGACountUI::OnDestroy() {
    Engine::Tweens::KillById(this);
}

} // namespace Tidewold
