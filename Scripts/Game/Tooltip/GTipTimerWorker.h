#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"

#include <cstdint>
#include <string>

namespace Engine {
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace Kelvo {
class TextEmoji;
} // namespace Kelvo

namespace Tidewold {

class GsEleTimer;
class ISpeedUp;
class IWorkerUse;

// The timer tip under an item while its job runs: the time left, the price of finishing now (gems,
// coins under the coin buff, "Free" at the end) and an advert offer on long jobs. A tap buys small
// speed-ups at once and opens the job timer dialog for larger ones.
class GTipTimerWorker : public Engine::Behaviour {
public:
    // Jobs with at least this much left offer an advert, at most once per this many seconds.
    static constexpr int VideoMinLeft = 150;
    static constexpr int VideoGap = 120;
    // Prices from here on are paid in the dialog only; the button hides.
    static constexpr int DialogPrice = 6;
    // Coins per gem under the coin buff.
    static constexpr int CoinsPerGem = 5;

    // Unix seconds of the last advert speed-up, for every tip of this run.
    inline static int64_t lastVideo = 0;

    Engine::Ref<Kelvo::TextEmoji> lblPrice;
    Engine::Ref<Engine::Text> lblTimer;
    // The job's timer, seen as its worker user.
    Engine::Ref<GsEleTimer> m_WorkerUse;
    Engine::Ref<GsEleTimer> m_EleTimer;
    int price = 0;
    bool isVideo = false;
    Engine::Ref<Engine::Image> icoVideo;

    void Show(GsEleTimer* eleTimer, IWorkerUse* iWorkerUse);
    void Hide();
    // The item was tapped while its job runs.
    void JudgeTapFree();
    void OnBtnBuy(bool byGoods);
    // Pays `price` gems (or five coins each under the coin buff) and finishes the job; false, with
    // the shortage reported, when the balance is short.
    static bool OnBtnYes(ISpeedUp& iSpeedUp, int price, bool coinBuff);
    // Counts the shown time down from `from` to `to` seconds in one second.
    void OnGnome(int from, int to);

    // The price label's text for a price: "Free", "[1]coins" or "[2]gems"; empty for "Free" while
    // the word table is still on its way.
    static std::string PriceText(int price, bool coinBuff);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A tip whose timer has gone closes.
    void Update() override;

private:
    void OnTimerUpdate(const std::string& text);
    void OnTimeOver();
    void OnPriceUpdate(int p);
    void OnTimerVideoComplete();
    void OnBuffChange();
    // The word tables arrived or changed: the price label reads its word again.
    void OnWordsChanged();
    void Listen(bool on);
    // The tip's price button: the label's parent.
    Engine::SceneObject* PriceButton() const;
    void ShowVideo(bool on);

    bool m_Listening = false;
    // The timer whose events are followed, so they are left on that one even after a new Show.
    Engine::Ref<GsEleTimer> m_Listened;
    // The running count-down of a gnome item.
    Engine::Tween m_Gnome;
};

} // namespace Tidewold
