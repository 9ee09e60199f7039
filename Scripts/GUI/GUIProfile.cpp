#include "Scripts/GUI/GUIProfile.h"

#include "Engine/Core/Log.h"
#include "Runtime/Mono/GameApp.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Events/EvProfile.h"

#include <cstdint>
#include <limits>

namespace Tidewold {

namespace {

void AddTo(int32_t& balance, int num) {
    const int64_t sum = static_cast<int64_t>(balance) + num;
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    balance = static_cast<int32_t>(sum < lo ? lo : (sum > hi ? hi : sum));
}

void AnnounceMagic(float delay) {
    Kelvo::GameApp* app = Kelvo::GameApp::Ins.Get();
    if (delay <= 0 || !app) {
        EvProfile::Ins().OnAwardMagic.Raise();
        return;
    }
    app->PostDelayed(delay, [] { EvProfile::Ins().OnAwardMagic.Raise(); });
}

} // namespace

void GUIProfile::OnProfileAward(float delay, const DReward& reward, Engine::Vector3 center, bool isWorld,
                                int index, int count) {
    (void)delay;
    (void)center;
    (void)isWorld;
    (void)index;
    (void)count;
    if (reward.num == 0) return;
    OwnProfile& profile = OwnProfile::Ins();
    switch (reward.type) {
    case DReward::Type::Exp:
        AddTo(profile.Exp, reward.num);
        break;
    case DReward::Type::Coin:
        AddTo(profile.Coin, reward.num);
        break;
    case DReward::Type::Gem:
        AddTo(profile.Gem, reward.num);
        break;
    case DReward::Type::Energy:
        if (reward.num < 0) return;
        AddTo(profile.Energy, reward.num);
        break;
    case DReward::Type::Magic:
        AddTo(profile.Magic, reward.num);
        AnnounceMagic(reward.num < 0 ? 0 : MagicAnnounceDelay);
        break;
    case DReward::Type::Empty:
    case DReward::Type::Item:
        return;
    }
}

void GUIProfile::OnProfileAward(float delay, const std::vector<DReward>& rewards, Engine::Vector3 from,
                                bool world) {
    const int count = static_cast<int>(rewards.size());
    for (int i = 0; i < count; ++i)
        OnProfileAward(delay, rewards[static_cast<size_t>(i)], from, world, i, count);
}

} // namespace Tidewold
