#pragma once
#include "Engine/Core/Ref.h"
#include "Runtime/View/UIDialog.h"

#include <string>

namespace Engine {
class Text;
} // namespace Engine

namespace Kelvo {
class TextEmoji;
class UIButton;
} // namespace Kelvo

namespace Tidewold {

class GsEleTimer;
class IWorkerUse;

// The job timer dialog: finish a running job for gems (coins under the coin buff), take 900 s off by
// an advert, or stop it where the item's kind allows.
class GBuildTimerDlg : public Kelvo::UIDialog {
public:
    static constexpr int VideoSkip = 900;

    Engine::Ref<GsEleTimer> mTimer;
    Engine::Ref<GsEleTimer> m_WorkerUse;
    int price = 0;
    bool isVideo = false;
    Engine::Ref<Kelvo::TextEmoji> lblPrice;
    Engine::Ref<Engine::Text> lblTimer;
    Engine::Ref<Kelvo::UIButton> btnPrice;
    Engine::Ref<Kelvo::UIButton> btnVideo;
    Engine::Ref<Kelvo::UIButton> btnStop;

    GBuildTimerDlg* SetData(GsEleTimer* timer, IWorkerUse* use, bool video);
    static bool IsCoinBuff();

    void OnShown() override;

    void OnBtnBuy();
    void OnBtnStop();
    void OnBtnVideo();
};

} // namespace Tidewold
