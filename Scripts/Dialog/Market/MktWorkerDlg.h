#pragma once
#include "Engine/Core/Ref.h"
#include "Runtime/View/UIDialog.h"

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Kelvo {
class UIButton;
} // namespace Kelvo

namespace Tidewold {

// The worker shop: once a day an advert hires a third worker for half an hour. Paid offers come with
// the shop.
class MktWorkerDlg : public Kelvo::UIDialog {
public:
    static constexpr const char* AdScene = "Worker";
    static constexpr int VideoSeconds = 1800;
    // Above this many workers there is nothing to hire.
    static constexpr int BaseWorkers = 2;

    // The advert row: its button, and the line shown once today's advert is used.
    Engine::Ref<Kelvo::UIButton> btnVideo;
    Engine::Ref<Engine::SceneObject> soldOut;
    Engine::Ref<Kelvo::UIButton> btnClose;

    // Today's advert is still there.
    static bool IsVideoOpen();

    void OnCreate(Kelvo::Activity* context) override;
    void OnShown() override;
    void OnBtnVideo();

private:
    void DrawVideo();
    void OnBtnClose();
};

} // namespace Tidewold
