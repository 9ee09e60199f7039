/*
 * Builds a bar of equal segments over an item and blinks the one for the next use. Show fits the
 * number of segments to the total, copying or destroying as needed, then sets each one's sprite,
 * width and place and restarts the blink. The blink is an endless tween tagged with this object,
 * so each way out has to kill it by that tag.
 */
#include "Scripts/Game/Tooltip/GTipGACountMap.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SortingGroup.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Tween/Tweens.h"
#include "Runtime/Mono/GameApp.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Moject/Goods.h"

#include <algorithm>

namespace Tidewold {

namespace {

constexpr float SegmentY = 0.024f;
constexpr float SegmentNudge = 0.005f;
constexpr float BlinkAlpha = 0.5f;
constexpr float BlinkTime = 1;

} // namespace

void GTipGACountMap::Show(Goods* goods, int total, int remain) {
    GetObject()->SetActive(true);
    if (goods)
        if (auto* group = GetObject()->GetComponent<Engine::SortingGroup>())
            GWoldGameSortOrder::GsSortOrderGACount(goods, group);
    // Dropped entries (a segment destroyed from outside) do not count.
    std::erase_if(progress, [](const Engine::Ref<Engine::SpriteRenderer>& r) { return !r; });
    if (progress.empty()) {
        Engine::Log::Error("GTipGACountMap.Show: the bar has no segment to show");
        return;
    }
    // With nothing left the bar shrinks to one segment; otherwise there is one per use, and at
    // least one even for a total of 0.
    const int n = remain <= 0 ? 1 : std::max(total, 1);
    if (total < remain) Engine::Log::Error("GTipGACountMap.Show: {} uses left of {}", remain, total);
    Engine::SceneObject* first = progress.front()->GetObject();
    Engine::SceneObject* holder = first->GetTransform()->Parent() ? first->GetTransform()->Parent()->GetObject()
                                                                  : GetObject();
    // Segments are removed from the back, so the first one survives as the template for copies.
    while (static_cast<int>(progress.size()) > n) {
        Kelvo::GameApp::Destroy(progress.back()->GetObject());
        progress.pop_back();
    }
    while (static_cast<int>(progress.size()) < n) {
        Engine::SceneObject* copy = Engine::Instantiate(first, holder);
        auto* seg = copy ? copy->GetComponent<Engine::SpriteRenderer>() : nullptr;
        if (!seg) {
            Engine::Log::Error("GTipGACountMap.Show: a segment cannot be copied; {} of {} shown", progress.size(), n);
            // The layout below still divides by n, so a bar cut short here fills only its left
            // part.
            break;
        }
        progress.emplace_back(seg);
    }

    // With 3 of 4 uses left the focus is 2: segments 0 and 1 look normal, 2 is the next use and 3
    // is spent. With 0 left, the clamp puts the focus on the only segment.
    const int focus = std::clamp(remain - 1, 0, n - 1);
    // For a total width of 1.2 and four segments, step is 0.3 and width 0.38; the gap is added, so
    // neighbours overlap by 0.08.
    const float step = widthTotal / static_cast<float>(n);
    const float width = step + widthGap;
    for (int i = 0; i < static_cast<int>(progress.size()); ++i) {
        Engine::SpriteRenderer* seg = progress[i].Get();
        seg->SetSpriteName(i < focus ? itemNormal : i == focus ? itemFocus : itemOver);
        Engine::Transform* t = seg->GetTransform();
        // Measured after the sprite is set, as the sprites may differ in width; widthItem stands
        // in when there is no width to divide by.
        const float own = seg->LocalBounds().width;
        Engine::Vector3 scale = t->LocalScale();
        scale.x = width / (own > 0 ? own : widthItem);
        t->SetLocalScale(scale);
        // Centres the row on the bar: with four segments the x positions are -0.445, -0.145, 0.155
        // and 0.455.
        t->SetLocalPosition({step * 0.5f - widthTotal * 0.5f + SegmentNudge + step * i, SegmentY, 0});
    }

    // Without this, a second Show would leave the earlier endless fade running beside the new one.
    Engine::Tweens::KillById(this);
    // The index is capped because a failed copy can leave fewer segments than the focus expects.
    Engine::SpriteRenderer* blink = progress[std::min<size_t>(focus, progress.size() - 1)].Get();
    // A fade killed midway leaves a lower alpha; starting from 1 makes the blink swing between 1
    // and 0.5, a second each way.
    blink->SetColor(blink->GetColor().WithAlpha(1));
    Engine::Tweens::Fade(blink, BlinkAlpha, BlinkTime).SetLoops(-1, Engine::LoopType::Yoyo).SetId(this);
}

void GTipGACountMap::Hide() {
    GetObject()->SetActive(false);
    Engine::Tweens::KillById(this);
    Kelvo::GameApp::Destroy(GetObject());
}

void GTipGACountMap::OnDestroy() {
    // Covers a bar destroyed without a call to Hide.
    Engine::Tweens::KillById(this);
}

} // namespace Tidewold
