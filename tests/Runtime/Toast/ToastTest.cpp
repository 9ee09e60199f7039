/*
 * Drives the toast manager through a real scene: a scaled canvas layer, the resource holder with
 * its toast template name and menu clip, and a sound manager. Show puts a toast under the layer
 * and in ToastMgr::current, and stepping the loop plays its fade and removal. The tests hold
 * toasts by Ref, which turns false once the object is destroyed, so the end of a toast can be seen
 * without touching freed memory. The back key test adds an activity to check the path from key to
 * sound and cancel.
 */
#include "Content/Framework/FrameworkTemplates.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioService.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Helper/ResKelvo.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Runtime/Toast/ToastMgr.h"
#include "Runtime/Toast/UIToast.h"
#include "Runtime/View/Activity.h"
#include "Support/EngineTest.h"

using namespace Kelvo;
using Engine::Ref;
using Engine::SceneObject;

namespace {

// Overrides nothing, so the back key gets the base class's own handling.
struct PlainActivity : Activity {};

class ToastTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Content::Framework::RegisterFrameworkTemplates();
        // The list is static and would carry entries over from an earlier test.
        SoundMgr::sPlayer2D.clear();
        // Holds back waking until SetUp ends, so the components wake with the fields below already
        // filled in.
        Engine::BuildScope scope;
        auto* res = SceneObject::Create("Res")->AddComponent<ResKelvo>();
        res->layToast = Content::Framework::kToast;
        res->sMenu = Engine::AudioClip::FromSamples("menu", std::vector<int16_t>(4410), 0);
        SceneObject::Create("Sound")->AddComponent<SoundMgr>();
        auto* layer = SceneObject::Create<Engine::RectTransform>("ToastLayer");
        layer->AddComponent<Engine::Canvas>();
        // A scale other than one, so that the toast's local scale of one is checked under a parent
        // that is itself scaled.
        layer->GetTransform()->SetLocalScale({2, 2, 2});
        m_Layer = layer;
        layer->AddComponent<ToastMgr>();
    }
    void TearDown() override {
        // The time scale is global: left at 0 by the paused test, it would freeze scaled time in
        // later ones.
        Engine::Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
    static float Alpha(UIToast* t) { return t->canvas->GetAlpha(); }

    Ref<SceneObject> m_Layer;
};

TEST_F(ToastTest, AToastFadesInStaysAndGoesInRealTime) {
    Engine::Time::SetTimeScale(0); // the game paused: the toast must still run its course
    ToastMgr::Show("Saved");
    Ref<UIToast> toast = ToastMgr::current;
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->label->GetText(), "Saved");
    EXPECT_EQ(toast->GetObject()->Parent(), m_Layer.Get());
    EXPECT_EQ(toast->GetTransform()->LocalPosition(), (Engine::Vector3{0, -280, 0}));
    EXPECT_EQ(toast->GetTransform()->LocalScale(), Engine::Vector3::One());

    Step();
    EXPECT_LT(Alpha(toast.Get()), 0.2f) << "starts transparent";
    StepSeconds(0.32f);
    EXPECT_FLOAT_EQ(Alpha(toast.Get()), 1);
    // 0.32 + 1.65 is 1.97 s, plus the single Step above; the next 0.2 s carries it past the 2.1 s
    // at which the toast must be gone.
    StepSeconds(1.65f); // about 2.0 s in
    ASSERT_TRUE(toast);
    EXPECT_GT(Alpha(toast.Get()), 0.f);
    StepSeconds(0.2f);
    EXPECT_FALSE(toast) << "gone after 2.1 s";
    EXPECT_FALSE(ToastMgr::current);
}

TEST_F(ToastTest, ToastsOverlapAndCancelRemovesOnlyTheLastOne) {
    ToastMgr::Show("first");
    Ref<UIToast> first = ToastMgr::current;
    StepSeconds(0.5f);
    ToastMgr::Show("second");
    Ref<UIToast> second = ToastMgr::current;
    Step();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.Get(), second.Get());

    ToastMgr::Cancel();
    Step();
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    ToastMgr::Cancel(); // the current one is already gone
    Step();
    EXPECT_TRUE(first);

    ToastMgr::Show("");
    EXPECT_FALSE(ToastMgr::current) << "an empty message shows nothing";
    // The one child left is the first toast, so the last Show added no object to the layer.
    EXPECT_EQ(m_Layer->Children().size(), 1u);
}

TEST_F(ToastTest, TheActivitysBackKeyPlaysTheMenuSoundAndCancelsTheToast) {
    SceneObject::Create("Root")->AddComponent<PlainActivity>();
    Step();
    ToastMgr::Show("hello");
    Ref<UIToast> toast = ToastMgr::current;
    // Press and release are injected in separate frames, so the loop sees the key held for a frame
    // before it goes up.
    Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
    Step();
    Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(toast);
    auto voices = Engine::GetService<Engine::AudioService>().Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].Clip, "menu");
}

} // namespace
