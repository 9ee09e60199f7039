#pragma once
#include "Engine/Core/Ref.h"
#include "Runtime/View/UIDialog.h"
#include "Scripts/Events/EvTypes.h"

#include <cstdint>
#include <string>

namespace Engine {
class Image;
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
    static constexpr const char* AdScene = "AdTimerBuild";

    Engine::Ref<GsEleTimer> mTimer;
    Engine::Ref<GsEleTimer> m_WorkerUse;
    int price = 0;
    bool isVideo = false;
    Engine::Ref<Kelvo::TextEmoji> lblPrice;
    Engine::Ref<Engine::Text> lblTimer;
    Engine::Ref<Kelvo::UIButton> btnPrice;
    Engine::Ref<Kelvo::UIButton> btnVideo;
    Engine::Ref<Kelvo::UIButton> btnStop;
    // The job's item: its picture and name.
    Engine::Ref<Engine::Image> imgIcon;
    Engine::Ref<Engine::Text> lblName;

    GBuildTimerDlg* SetData(GsEleTimer* timer, IWorkerUse* use, bool video);
    static bool IsCoinBuff();

    void OnCreate(Kelvo::Activity* context) override;
    void OnShown() override;

    void OnBtnBuy();
    void OnBtnStop();
    void OnBtnVideo();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnTimerUpdate(const std::string& text);
    void OnTimeOver();
    void OnPriceUpdate(int p);
    void OnBuffOpen(BufferType type);
    void OnBuffOver();
    // Follows the events of `timer` (none: of nothing).
    void Listen(GsEleTimer* timer);
    // Showing, with its job still running: the buttons act only then.
    bool JobRuns() const;
    void Close();

    Engine::Ref<GsEleTimer> m_Listened;
    bool m_BuffListened = false;
};

} // namespace Tidewold
