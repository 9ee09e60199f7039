#pragma once
#include "Support/EngineTest.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/RectTransform.h"

// A screen-space canvas at one canvas unit per pixel on the 720 x 1280 screen, with a raycaster:
// a child at anchored position (0, 0) sits at screen (360, 640).
class UiFixture : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = MakeCanvas("HUD", 0);
    }

    static Engine::Canvas* MakeCanvas(const char* name, int order) {
        auto* o = Engine::SceneObject::Create<Engine::RectTransform>(name);
        auto* c = o->AddComponent<Engine::Canvas>();
        c->SetSortingOrder(order);
        o->AddComponent<Engine::GraphicRaycaster>();
        return c;
    }

    // A UI object whose pivot sits `pos` from its anchor point (the parent's centre by default).
    static Engine::SceneObject* Ui(const char* name, Engine::SceneObject* parent, Engine::Vector2 pos,
                                   Engine::Vector2 size, Engine::Vector2 anchor = {0.5f, 0.5f}) {
        auto* o = Engine::SceneObject::Create<Engine::RectTransform>(name, parent);
        auto* rt = o->GetTransformAs<Engine::RectTransform>();
        rt->SetAnchorMin(anchor);
        rt->SetAnchorMax(anchor);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return o;
    }

    Engine::SceneObject* Root() const { return canvas->GetObject(); }

    Engine::Canvas* canvas = nullptr;
};
